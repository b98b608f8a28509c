#pragma once

#include "model/label_template.h"

#include <optional>
#include <string_view>
#include <vector>

// The common sheets, with their makers' figures: Avery's A4 (L) and US
// Letter (5xxx) stock, and plain A4 paper cut evenly into labels.
const std::vector<label_template>& builtin_templates();

// A built-in sheet by its name, letters in either case ("l7160"); none
// when no sheet has that name.
std::optional<label_template> find_template(std::string_view name);
