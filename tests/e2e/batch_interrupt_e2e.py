#!/usr/bin/python3
"""A batch over existing files stopped by a signal at a random moment, many
times: every file is whole (the new symbol or the old one, byte for byte,
both decoding), the files up to the line the message names are new and the
rest old, no temporary file is left, a replaced file keeps its mode, and the
status says which signal stopped it; with one job, with eight and with as
many as the processors. One PDF stopped leaves the old PDF.

usage: batch_interrupt_e2e.py qt QUENDLE NO_TMPFILE_SO
       batch_interrupt_e2e.py wine QUENDLE.EXE CONSOLE_CTRL_C.EXE
Half the Qt runs go through the fallback for file systems without nameless
files (NO_TMPFILE_SO preloaded). Under Wine (WINEPREFIX set) the stop is
Ctrl+C pressed in the console the program was started from.
"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KIND, PROGRAM = sys.argv[1], os.path.abspath(sys.argv[2])
WINE = KIND == "wine"
NO_TMPFILE = None if WINE else os.path.abspath(sys.argv[3])
CONSOLE = os.path.abspath(sys.argv[3]) if WINE else None
LINES = 3000 if WINE else 20000
RUNS = 4 if WINE else 30
SIGNALS = [signal.SIGINT] if WINE else [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]
SEED = int(os.environ.get("QUENDLE_SEED", time.time_ns() % 100000))
random.seed(SEED)
WORK = tempfile.mkdtemp(prefix="quendle-interrupt-")
# Signals ignored where this test was started (a background job) would stay
# ignored in the program, as they should there.
for s in SIGNALS:
    signal.signal(s, signal.SIG_DFL)


def fail(why):
    print(f"FAIL: {why} (seed {SEED}, kept {WORK})", file=sys.stderr)
    sys.exit(1)


PRESS = os.path.join(WORK, "press-ctrl-c")


def command(*args, stopped=False):
    if not WINE:
        return [PROGRAM] + list(args)
    if stopped:
        return ["wine", CONSOLE, "Z:" + PRESS.replace("/", "\\"), PROGRAM] + list(args)
    return ["wine", PROGRAM] + list(args)


def pattern(folder):
    return f"{folder}\\{{n}}.svg" if WINE else os.path.join(WORK, folder, "{n}.svg")


def start(args, preload=None, stopped=False):
    env = dict(os.environ)
    if preload:
        env["LD_PRELOAD"] = preload
        # Under AddressSanitizer the preloaded library comes before its runtime.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    return subprocess.Popen(command(*args, stopped=stopped), cwd=WORK, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def catches(batch, stop):
    """Waits until the program catches the signal: one sent before it has
    set its handler ends it as any program, before it wrote anything."""
    begin = time.monotonic()
    while time.monotonic() - begin < 60 and batch.poll() is None:
        with open(f"/proc/{batch.pid}/status") as f:
            caught = next(int(l.split()[1], 16) for l in f if l.startswith("SigCgt:"))
        if caught & (1 << (stop - 1)):
            return
        time.sleep(0.01)
    fail(f"the batch does not catch {stop.name}")


def press(batch, stop):
    if WINE:
        open(PRESS, "w").close()
    else:
        batch.send_signal(stop)


def said(process):
    lines = process.stderr.read().decode("utf-8").replace("\r", "").splitlines()
    return [line for line in lines if not line.startswith("Connection ")]


def make_list(name, word):
    with open(os.path.join(WORK, name), "w") as f:
        f.write("".join(f"{word}-{n}\n" for n in range(1, LINES + 1)))
    return name


def read(folder, n):
    with open(os.path.join(WORK, folder, f"{n}.svg"), "rb") as f:
        return f.read()


def decodes(folder, n):
    png = os.path.join(WORK, "decode.png")
    subprocess.run(["rsvg-convert", "-d", "600", "-p", "600", "-b", "white",
                    os.path.join(WORK, folder, f"{n}.svg"), "-o", png], check=True)
    out = subprocess.run(["zbarimg", "-q", "--raw", png], capture_output=True, text=True)
    return out.stdout.strip()


def leftovers(folder):
    """Anything in the folder but the batch's files: our temporary files,
    and whatever else a write might leave (Wine's ReplaceFileW moves the
    old file aside under a name of its own)."""
    return [f for f in os.listdir(os.path.join(WORK, folder)) if not re.match(r"^\d+\.svg$", f)]


def inode(path):
    try:
        return os.stat(path).st_ino
    except FileNotFoundError:  # being replaced by Wine, which is not atomic
        return None


lists = {"old": make_list("old.txt", "OLD"), "new": make_list("new.txt", "NEW")}
# The symbols every file must be one of, written whole by batches that ran
# to their end.
reference = {}
# How long a whole batch takes here, on every core: the stops come well
# inside it, so that a faster program or a loaded machine still stops
# mid-batch instead of after the last line.
whole = None
for word, name in lists.items():
    os.mkdir(os.path.join(WORK, "ref-" + word))
    begin = time.monotonic()
    done = start(["--batch", name, "--export", pattern("ref-" + word)])
    if done.wait(timeout=600) != 0:
        fail(f"the reference batch {word} failed: {said(done)}")
    took = time.monotonic() - begin
    whole = took if whole is None else min(whole, took)
    reference[word] = [None] + [read("ref-" + word, n) for n in range(1, LINES + 1)]
    for n in (1, LINES // 2, LINES):
        text = decodes("ref-" + word, n)
        if text != f"{word.upper()}-{n}":
            fail(f"the reference {word} {n}.svg reads '{text}'")
shutil.copytree(os.path.join(WORK, "ref-old"), os.path.join(WORK, "out"))
for f in os.listdir(os.path.join(WORK, "out")):
    os.chmod(os.path.join(WORK, "out", f), 0o640)
state = ["old"] * (LINES + 1)

MESSAGE = re.compile(r"^quendle: interrotto: (?:l'ultima riga scritta è la (\d+)|nessun file scritto)$")
stops = []
for run in range(RUNS):
    word = "new" if run % 2 == 0 else "old"
    stop = SIGNALS[run % len(SIGNALS)]
    fallback = NO_TMPFILE if run % 4 >= 2 else None
    if os.path.exists(PRESS):
        os.unlink(PRESS)
    # Several jobs still leave the first lines written and none after.
    jobs = [["--jobs", "1"], ["--jobs", "8"], []][run % 3]
    batch = start(["--batch", lists[word], "--export", pattern("out")] + jobs, fallback,
                  stopped=True)
    if WINE:
        # Wine starts slowly: the stop comes once the batch has begun.
        first = os.path.join(WORK, "out", "1.svg")
        before, begin = inode(first), time.monotonic()
        while inode(first) == before and time.monotonic() - begin < 60:
            time.sleep(0.05)
        time.sleep(random.uniform(0.1, 1.5))
    else:
        catches(batch, stop)
        time.sleep(random.uniform(0.05, 0.6) * whole)
    press(batch, stop)
    status = batch.wait(timeout=120)
    lines = said(batch)
    what = (f"run {run} ({'Ctrl+C' if WINE else stop.name}"
            f"{', without O_TMPFILE' if fallback else ''}, {' '.join(jobs) or 'every core'})")
    expected = 130 if WINE else 128 + stop
    if status != expected:
        fail(f"{what}: status {status}, not {expected}; said {lines[-3:]}")
    if len(lines) != 1 or not MESSAGE.match(lines[0]):
        fail(f"{what}: said {lines[:3]}")
    last = int(MESSAGE.match(lines[0]).group(1) or 0)
    if last >= LINES:
        fail(f"{what}: the batch ended before the stop")
    if leftovers("out"):
        fail(f"{what}: temporary files left: {leftovers('out')[:5]}")
    for n in range(1, LINES + 1):
        now = read("out", n)
        want = word if n <= last else state[n]
        if now != reference[want][n]:
            fail(f"{what}: {n}.svg is not the {want} symbol (last written: {last})")
        if os.stat(os.path.join(WORK, "out", f"{n}.svg")).st_mode & 0o7777 != 0o640 and not WINE:
            fail(f"{what}: {n}.svg lost its mode")
        state[n] = want
    stops.append(last)

# The last file written, and the next one, decode as what they hold.
for n in (max(stops[-1], 1), stops[-1] + 1):
    if decodes("out", n) != f"{state[n].upper()}-{n}":
        fail(f"{n}.svg reads '{decodes('out', n)}', not the {state[n]} symbol")
print(f"{RUNS} stopped batches of {LINES} lines (seed {SEED}): stopped after lines {stops}; "
      "every file whole, new up to the line named, old after it, no temporary file" +
      ("" if WINE else ", mode kept"))

if not WINE:
    # One PDF: stopped before its last page, the old PDF stays as it was.
    # A million pages take seconds to write, well past the half second the
    # stop may wait (100,000 were written whole before it on a fast machine).
    with open(os.path.join(WORK, "pages.txt"), "w") as f:
        f.write("".join(f"PAGE-{n}\n" for n in range(1, 1000001)))
    with open(os.path.join(WORK, "one.pdf"), "wb") as f:
        f.write(b"the old PDF")
    for stop, jobs in ((signal.SIGINT, "1"), (signal.SIGTERM, "8")):
        batch = start(["--batch", "pages.txt", "--export", os.path.join(WORK, "one.pdf"),
                       "--jobs", jobs])
        catches(batch, stop)
        time.sleep(random.uniform(0.1, 0.5))
        batch.send_signal(stop)
        status, lines = batch.wait(timeout=120), said(batch)
        if status != 128 + stop or lines != ["quendle: interrotto: nessun file scritto"]:
            fail(f"one PDF stopped by {stop.name}: status {status}, said {lines[:3]}")
        with open(os.path.join(WORK, "one.pdf"), "rb") as f:
            if f.read() != b"the old PDF":
                fail(f"one PDF stopped by {stop.name} changed the old PDF")
        if [f for f in os.listdir(WORK) if f.startswith(".quendle-")]:
            fail("one PDF stopped left a temporary file")
    print("one PDF stopped by SIGINT and SIGTERM: status 130 / 143, the old PDF kept, nothing left")

shutil.rmtree(WORK)
