#!/usr/bin/env python3
"""Interrupts real yes-runs of the built tool at random moments.

    tests/interrupt_test.py QUORVEL FIXTURE_SAVES [--runs N] [--seed S]

QUORVEL is the tool's binary, FIXTURE_SAVES the generator built from tests/fixture_saves.cpp (its
em_128k.sav and em_8m.sav are used). For each save and each of SIGINT, SIGTERM, SIGHUP and
SIGQUIT, N runs (default 20) answered yes are sent the signal after a random delay of up to the
time an uninterrupted run takes, or, in half the runs, of up to the time it takes from the answer
to the end (the write); every other run finds an old file of the copy's name in place.
After each run:
  - the folder holds nothing but the save and the copy's name (no temporary file);
  - the save is unchanged;
  - the copy's name holds the old file, nothing, or the whole new copy, byte for byte that of an
    uninterrupted run;
  - a run that ended by itself printed the whole transcript of an uninterrupted run.
Then an uninterrupted run under strace must flush the folder after the rename and before it
prints "Saved". Last, strace makes each signal of GUARDED_SIGNALS (every signal whose default
ends the run and that a handler can catch, and the two that the C library keeps for itself)
arrive as each call of a run on em_128k.sav returns, from the reading of the answer to the end
(so also within the few calls that create, rename or remove the temporary file), and each of
those runs is checked the same way: a signal that ends the run must end it wherever it comes,
and one that the write ignores must let some run end by itself.

The runs take place in a folder made beside QUORVEL, on the build's disk, where a flush takes
the time it takes on a user's; it is removed at the end. Each run is waited for 20 seconds at
most, and no new run starts after 120 seconds.
"""

import argparse
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The tool speaks English in these runs, whatever the locale of the one who runs them: the texts
# they compare are English.
os.environ["LC_ALL"] = "C"
os.environ.pop("LANGUAGE", None)

SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)

# Every signal whose default ends the run and that a handler can catch, and what it does while
# the temporary file exists: ENDS removes the file and ends the run as it would have; IGNORED is
# let pass, so that the write goes on (one past the file size limit, or into a pipe whose reader
# is gone, fails then with its own error and the file is removed); HELD, one of the two that the
# C library keeps for itself below SIGRTMIN (32 and 33), for which no handler can be set, waits
# until the file has been renamed or removed and ends the run then. Before the file is made and
# after it is renamed, each one ends the run.
ENDS, IGNORED, HELD = ("ends the run", "ignored while the copy is written",
                       "held while the copy is written, then ends the run")
LIBRARY_SIGNALS = tuple(range(32, signal.SIGRTMIN))
GUARDED_SIGNALS = (
    *((sig, ENDS) for sig in SIGNALS),
    (signal.SIGILL, ENDS), (signal.SIGTRAP, ENDS), (signal.SIGABRT, ENDS), (signal.SIGBUS, ENDS),
    (signal.SIGFPE, ENDS), (signal.SIGUSR1, ENDS), (signal.SIGSEGV, ENDS), (signal.SIGUSR2, ENDS),
    (signal.SIGALRM, ENDS), (signal.SIGSTKFLT, ENDS), (signal.SIGXCPU, ENDS),
    (signal.SIGVTALRM, ENDS), (signal.SIGPROF, ENDS), (signal.SIGIO, ENDS), (signal.SIGPWR, ENDS),
    (signal.SIGSYS, ENDS), (signal.SIGRTMIN, ENDS), (signal.SIGRTMIN + 1, ENDS),
    (signal.SIGRTMAX, ENDS),
    (signal.SIGXFSZ, IGNORED), (signal.SIGPIPE, IGNORED),
    *((sig, HELD) for sig in LIBRARY_SIGNALS),
)
SAVES = ("em_128k.sav", "em_8m.sav")
OLD_COPY_SOURCE = "rs.sav"  # other bytes than any copy of em.sav
ANSWERS = b"y\n\n"
RUN_TIMEOUT = 20
TIME_BUDGET = 120
TIMING_RUNS = 5


def copy_name(save):
    return save[: -len(".sav")] + "_5A31.sav"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Case:
    """One save in a folder of its own, run by the tool from there."""

    def __init__(self, tool, saves_dir, work, save):
        self.tool = tool
        self.save = save
        self.copy = copy_name(save)
        self.dir = os.path.join(work, save + ".d")
        self.save_bytes = read(os.path.join(saves_dir, save))
        self.old_copy = read(os.path.join(saves_dir, OLD_COPY_SOURCE))

    def fresh(self, with_old_copy):
        shutil.rmtree(self.dir, ignore_errors=True)
        os.mkdir(self.dir)
        with open(os.path.join(self.dir, self.save), "wb") as f:
            f.write(self.save_bytes)
        if with_old_copy:
            with open(os.path.join(self.dir, self.copy), "wb") as f:
                f.write(self.old_copy)

    def start(self, prefix=(), env=None):
        """Starts a yes-run; its answers wait in a file, read as the tool asks."""
        answers = os.path.join(self.dir, "..", self.save + ".answers")
        with open(answers, "wb") as f:
            f.write(ANSWERS)
        with open(answers, "rb") as stdin:
            return subprocess.Popen(
                [*prefix, self.tool, "-e", self.save],
                cwd=self.dir,
                stdin=stdin,
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
                env=env,
                start_new_session=True,  # so that a hung run ends with all it started
            )

    def names(self):
        return sorted(os.listdir(self.dir))

    def copy_bytes(self):
        path = os.path.join(self.dir, self.copy)
        return read(path) if os.path.exists(path) else None


def finish(process):
    try:
        out, err = process.communicate(timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
        return None, out, err
    return process.returncode, out, err


def asked(process):
    """Waits for the first output: the tool flushes it as it reads the answer, and then it
    writes the copy."""
    return os.read(process.stdout.fileno(), 1 << 16)


def reference(case):
    """Uninterrupted runs: the transcript and the copy; the median time a run took, and the
    median from the question to the end: the write."""
    whole, after_answer = [], []
    for _ in range(TIMING_RUNS):
        case.fresh(with_old_copy=False)
        started = time.monotonic()
        process = case.start()
        first = asked(process)
        question = time.monotonic()
        status, out, err = finish(process)
        out = first + out
        ended = time.monotonic()
        whole.append(ended - started)
        after_answer.append(ended - question)
        if status != 0 or b'Saved "' + case.copy.encode() + b'"' not in out:
            sys.exit(f"{case.save}: the uninterrupted run failed ({status}):\n{out}\n{err}")
    middle = TIMING_RUNS // 2
    return out, case.copy_bytes(), sorted(whole)[middle], sorted(after_answer)[middle]


OUTCOMES = ("before the copy", "killed, copy whole", "ran to the end")


def check_run(case, label, sig, with_old, status, out, err, outcomes, failures, must_end=False):
    """Checks the folder after one interrupted run and counts how it ended; with `must_end`, the
    signal had to end it."""

    def fail(why):
        failures.append(f"{label}: {why}")
        print(f"FAIL: {label}: {why}\n{out!r}\n{err.decode(errors='replace')}", file=sys.stderr)

    names = case.names()
    if not set(names) <= {case.save, case.copy}:
        fail(f"left behind: {names}")
    if read(os.path.join(case.dir, case.save)) != case.save_bytes:
        fail("the save changed")
    copy = case.copy_bytes()
    if status == 0:
        outcomes["ran to the end"] += 1
        if must_end:
            fail("ran to the end")
        if out != case.transcript:
            fail("ended by itself with another transcript")
        if copy != case.new_copy:
            fail("ended by itself without the whole copy")
    elif status == -sig:
        if copy == case.new_copy:
            outcomes["killed, copy whole"] += 1
        elif copy == (case.old_copy if with_old else None):
            outcomes["before the copy"] += 1
        else:
            fail("the copy's name holds neither the old file nor the whole copy")
    else:
        fail(f"exit status {status}")


def summary(outcomes):
    return ", ".join(f"{what} {outcomes[what]}" for what in OUTCOMES)


def interrupted_runs(case, runs, rng, deadline, failures):
    case.transcript, case.new_copy, run_time, write_time = reference(case)
    print(f"{case.save}: an uninterrupted run takes {run_time * 1000:.1f} ms, "
          f"{write_time * 1000:.1f} ms of it after the answer")
    for sig in SIGNALS:
        outcomes = dict.fromkeys(OUTCOMES, 0)
        done = 0
        for run in range(runs):
            if time.monotonic() > deadline:
                break
            with_old = run % 2 == 1
            # Half the runs are interrupted at any moment, half while the copy is written.
            while_writing = run % 4 >= 2
            case.fresh(with_old)
            delay = rng.uniform(0, write_time if while_writing else run_time)
            process = case.start()
            first = asked(process) if while_writing else b""
            time.sleep(delay)
            try:
                process.send_signal(sig)
            except ProcessLookupError:
                pass
            status, out, err = finish(process)
            done += 1
            label = (f"{case.save} {sig.name} run {run}, {delay * 1000:.2f} ms after " +
                     ("the answer" if while_writing else "the start"))
            check_run(case, label, sig, with_old, status, first + out, err, outcomes, failures)
        print(f"  {sig.name}: {done} runs; {summary(outcomes)}")


def syscall_of(line):
    """The name of the call a strace line shows, after the process id; "" for a signal or the
    end of the process."""
    found = re.match(r"\d+\s+(\w+)\(", line)
    return found.group(1) if found else ""


def traced_env():
    """The environment for a run under strace: LeakSanitizer cannot work under ptrace (a
    sanitized build is checked for leaks elsewhere), and AddressSanitizer leaves the signals of a
    fault to the tool, since here they come from outside."""
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, (
        env.get("ASAN_OPTIONS"), "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0")))
    return env


def sig_name(sig):
    """SIGTERM, or SIGRTMIN+N for a real-time signal."""
    if sig in LIBRARY_SIGNALS:
        return f"signal {sig}"
    try:
        return signal.Signals(sig).name
    except ValueError:
        return f"SIGRTMIN+{sig - signal.SIGRTMIN}"


def points_of_a_run(case):
    """The calls of an uninterrupted run under strace, from the reading of the answer to the end,
    as (call, its count so far): the first and the last of each run of the same call in a row."""
    case.fresh(with_old_copy=False)
    trace = os.path.join(case.dir, "..", "calls.out")
    finish(case.start(("strace", "-f", "-qq", "-o", trace), traced_env()))
    calls = [syscall_of(line) for line in open(trace, encoding="utf-8", errors="replace")]
    calls = [call for call in calls if call]
    held = next(i for i, call in enumerate(calls) if call == "rt_sigprocmask")
    answer = max(i for i, call in enumerate(calls[:held]) if call == "read")
    points = []
    for i in range(answer, len(calls)):
        first_of_run = calls[i - 1] != calls[i]
        last_of_run = i + 1 == len(calls) or calls[i + 1] != calls[i]
        if calls[i] != "exit_group" and (first_of_run or last_of_run):
            points.append((calls[i], calls[: i + 1].count(calls[i])))
    return points


def signal_after_every_call(case, deadline, failures):
    """Each signal of GUARDED_SIGNALS made to arrive, by strace, as one call of the run returns:
    every call from the reading of the answer to the end, so also those in the short steps that
    random moments hardly ever meet (the temp file's creation, its rename, its removal). Of a run
    of the same call in a row (the signal actions set one after the other, all while the signals
    are held) the first and the last are met."""
    # A call that comes in some runs only (one more getrandom for mkstemp's name, say) is no
    # point that every run meets: the points are those that three runs have alike.
    points = None
    for _ in range(3):
        of_run = points_of_a_run(case)
        points = of_run if points is None else [point for point in points if point in of_run]
    outcomes = dict.fromkeys(OUTCOMES, 0)
    for sig, effect in GUARDED_SIGNALS:
        ran_to_end = outcomes["ran to the end"]
        for n, (call, nth) in enumerate(points):
            if time.monotonic() > deadline:
                break
            with_old = n % 2 == 1
            case.fresh(with_old)
            inject = f"inject={call}:signal={int(sig)}:when={nth}"
            status, out, err = finish(case.start(
                ("strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={call}", "-e", inject),
                traced_env()))
            if sig in LIBRARY_SIGNALS and status == 128 + sig:
                # strace passes on its tracee's end by a signal by raising that signal on
                # itself; the C library's own it cannot raise, and exits with 128 + it instead.
                status = -sig
            label = f"{case.save} {sig_name(sig)} after {call} #{nth}"
            check_run(case, label, sig, with_old, status, out, err, outcomes, failures,
                      must_end=effect != IGNORED)
        if effect == IGNORED and outcomes["ran to the end"] == ran_to_end and \
                time.monotonic() <= deadline:
            failures.append(f"strace: {sig_name(sig)} ended every run; it is to be {effect}")
            print(f"FAIL: {sig_name(sig)} ended every run", file=sys.stderr)
    print(f"strace: each of {len(GUARDED_SIGNALS)} signals after each of {len(points)} calls "
          f"from the answer on; {summary(outcomes)}")


def folder_flushed_before_saved(case, failures):
    case.fresh(with_old_copy=True)
    trace = os.path.join(case.dir, "..", "strace.out")
    calls = "rename,renameat,renameat2,fsync,fdatasync,write"
    status, out, err = finish(case.start(("strace", "-f", "-qq", "-s", "256", "-o", trace,
                                          "-e", "trace=" + calls), traced_env()))
    lines = open(trace, encoding="utf-8", errors="replace").read().splitlines()
    renamed = [i for i, l in enumerate(lines)
               if syscall_of(l).startswith("rename") and case.copy in l and l.endswith("= 0")]
    synced = [i for i, l in enumerate(lines)
              if syscall_of(l) in ("fsync", "fdatasync") and l.endswith("= 0")]
    saved = [i for i, l in enumerate(lines)
             if syscall_of(l) == "write" and f'Saved \\"{case.copy}\\"' in l]
    ok = (status == 0 and len(renamed) == 1 and len(saved) == 1 and
          any(i < renamed[0] for i in synced) and
          any(renamed[0] < i < saved[0] for i in synced))
    if ok:
        print("strace: the copy synced, renamed, its folder synced, then \"Saved\" printed")
    else:
        failures.append("strace: no sync of the folder between the rename and \"Saved\"")
        print("FAIL: strace: the order of the calls:", *lines, sep="\n  ", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("quorvel")
    parser.add_argument("fixture_saves")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    tool = os.path.realpath(args.quorvel)
    seed = args.seed if args.seed is not None else random.randrange(1 << 32)
    rng = random.Random(seed)
    print(f"interrupt test of {tool}, seed {seed}, {args.runs} runs per save and signal")

    # The runs get the signals' default actions whatever this script was started with (a
    # background job of a shell ignores SIGINT and SIGQUIT), and SIGQUIT dumps no core. The C
    # library's own signals have theirs always: it lets no process change them.
    for sig, effect in GUARDED_SIGNALS:
        if effect != HELD:
            signal.signal(sig, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))

    if subprocess.run(["strace", "-o", os.devnull, "true"]).returncode != 0:
        sys.exit("interrupt test: strace cannot trace a process here")
    failures = []
    work = tempfile.mkdtemp(prefix="interrupt.", dir=os.path.dirname(tool))
    try:
        saves_dir = os.path.join(work, "saves")
        subprocess.run([args.fixture_saves, saves_dir, "--sizes"], check=True)
        deadline = time.monotonic() + TIME_BUDGET
        cases = [Case(tool, saves_dir, work, save) for save in SAVES]
        for case in cases:
            interrupted_runs(case, args.runs, rng, deadline, failures)
        folder_flushed_before_saved(cases[0], failures)
        signal_after_every_call(cases[0], deadline, failures)
        if time.monotonic() > deadline:
            print(f"stopped early: the time budget of {TIME_BUDGET} s ran out")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"interrupt test: {len(failures)} failure(s), seed {seed}", file=sys.stderr)
        return 1
    print("interrupt test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
