#pragma once

#include <objbase.h>

// Releases a COM pointer at the end of its scope.
template <class T> class com {
public:
  com() = default;
  com(const com&) = delete;
  com& operator=(const com&) = delete;
  ~com() {
    if (p_)
      p_->Release();
  }
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

private:
  T* p_ = nullptr;
};

// COM for this thread for as long as it is needed, unless the thread has
// it already in another model, which serves as well.
class com_scope {
public:
  com_scope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  com_scope(const com_scope&) = delete;
  com_scope& operator=(const com_scope&) = delete;
  ~com_scope() {
    if (SUCCEEDED(hr_))
      CoUninitialize();
  }

private:
  HRESULT hr_;
};
