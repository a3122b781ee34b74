#!/usr/bin/python3
"""The end of a CI run: what CTest wrote of the tests of each build tree, in one account.

    .ci/summary.py [--ci] TREE...

Reads TREE/junit.xml (the test presets write it) and the tests' labels (ctest --show-only) of
each tree, and prints the time of each test, longest first (the checks each, the suites' tests
of a second or more each, the rest in a sum), the tests that failed, every test that skipped
with its reason, the lines in which a check that passed says that it skipped a part, and the
browser suites that ran again in a new browser ("again: ..."). As root, a GoogleTest test that
skipped (root reads and changes any folder) is named with "passed as nobody" when the tree's
check Suite.as_nobody ran it so. With --ci no test may skip but those: a test skipped as root
that passed as nobody, a test that passed in another tree (a sanitized tree leaves the runs at
a chosen now to the others), or, for another user, a check labelled root-only. Exits 1 when a test
failed, a tree has no junit.xml (its tests did not run) or, with --ci, a test skipped that may
not.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# A suite's test that takes less is counted in the sum, not listed.
LISTED_SECONDS = 1.0
# A check that passed says so when it skipped a part of itself (the wine suite's "skip - WHY",
# the browser suite's "... skipped", ...).
PART_SKIPPED = re.compile(r"^skip - | skipped: |: skipped$", re.IGNORECASE)
AGAIN = re.compile(r"^again: ")
PASSED_AS_NOBODY = re.compile(r"^passed as nobody: (\S+)$")


class Test:
    def __init__(self, case, labels):
        self.name = case.get("name")
        self.seconds = float(case.get("time") or 0)
        self.status = case.get("status")
        self.failed = case.find("failure") is not None
        self.skipped = self.status == "notrun" and case.find("skipped") is not None
        self.output = (case.findtext("system-out") or "").splitlines()
        self.labels = labels

    @property
    def check(self):
        """Whether the test is one of CI's checks (labelled with its group), not of the suites."""
        return bool(set(self.labels) - {"suite", "root-only"})

    def skip_reason(self):
        """The reason the test gives: GoogleTest's lines after its "Skipped", or a check's line
        "skipped: REASON"."""
        reason, after_skip = [], False
        for line in self.output:
            if line.endswith(": Skipped"):
                after_skip = True
            elif line.startswith("[  SKIPPED ]"):
                break
            elif after_skip and line.strip():
                reason.append(line.strip())
            elif not after_skip and line.lower().startswith("skipped"):
                return re.sub(r"^[A-Za-z]+:? *", "", line)
        return " ".join(reason) or "(no reason given)"


def tree_tests(tree):
    junit = os.path.join(tree, "junit.xml")
    if not os.path.isfile(junit):
        return None
    # ctest --show-only writes a log of its own over that of the tests' run: it is put back.
    log = os.path.join(tree, "Testing", "Temporary", "LastTest.log")
    kept = open(log, "rb").read() if os.path.isfile(log) else None
    try:
        shown = subprocess.run(["ctest", "--test-dir", tree, "--show-only=json-v1"], check=True,
                               capture_output=True, text=True).stdout
    finally:
        if kept is not None:
            with open(log, "wb") as f:
                f.write(kept)
    labels = {}
    for test in json.loads(shown)["tests"]:
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels[test["name"]] = prop["value"]
    return [Test(case, labels.get(case.get("name"), []))
            for case in ElementTree.parse(junit).getroot().iter("testcase")]


def seconds(value):
    return f"{value:7.1f} s"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ci", action="store_true", help="no test may skip but the root-only")
    parser.add_argument("trees", nargs="+")
    args = parser.parse_args()
    as_root = os.geteuid() == 0

    trees = {os.path.basename(os.path.normpath(tree)): tree_tests(tree) for tree in args.trees}
    failed, skipped, parts, agains, not_allowed = [], [], [], [], []
    print("=== test times (CTest's, longest first)")
    for tree, tests in trees.items():
        if tests is None:
            print(f"  {tree}: no junit.xml: its tests did not run")
            failed.append(f"{tree}: its tests did not run")
            continue
        print(f"  {tree}: {len(tests)} tests, {sum(t.seconds for t in tests):.1f} s in all")
        small = [t for t in tests if not t.check and t.seconds < LISTED_SECONDS]
        for test in sorted(tests, key=lambda t: -t.seconds):
            if test not in small:
                print(f"    {seconds(test.seconds)}  {test.name}")
        if small:
            print(f"    {seconds(sum(t.seconds for t in small))}  the {len(small)} other tests of "
                  f"the suites, each under {LISTED_SECONDS:.0f} s")
        as_nobody = {match.group(1) for test in tests if test.name == "Suite.as_nobody"
                     for match in map(PASSED_AS_NOBODY.match, test.output) if match}
        # A test that a tree leaves to the others (a sanitized tool cannot run under
        # libfaketime) is allowed its skip where it passed in another tree.
        passed_elsewhere = {test.name: other for other, others in trees.items()
                            if other != tree and others for test in others
                            if not test.failed and not test.skipped}
        for test in tests:
            if test.failed:
                failed.append(f"{tree}: {test.name}")
            if test.skipped:
                line = f"{tree}: {test.name}: {test.skip_reason()}"
                if as_root and test.name in as_nobody:
                    line += " (as root; passed as nobody)"
                elif test.name in passed_elsewhere:
                    line += f" (passed in {passed_elsewhere[test.name]})"
                elif not (not as_root and "root-only" in test.labels):
                    not_allowed.append(f"{tree}: {test.name}")
                skipped.append(line)
            elif test.check:
                parts += [f"{tree}: {test.name}: {line}" for line in test.output
                          if PART_SKIPPED.search(line)]
                agains += [f"{tree}: {test.name}: {line}" for line in test.output
                           if AGAIN.match(line)]
    print("=== skipped tests")
    for line in skipped + [f"{line} (a part of a check that passed)" for line in parts] or ["none"]:
        print(f"  {line}")
    if agains:
        print("=== browser suites run again in a new browser")
        for line in agains:
            print(f"  {line}")
    if failed:
        print("=== failed tests")
        for line in failed:
            print(f"  {line}")
    if args.ci and not_allowed:
        print("with CI=true no test may skip but those only root or only another user can run; "
              "these did: " + ", ".join(not_allowed), file=sys.stderr)
    return 1 if failed or (args.ci and not_allowed) else 0


if __name__ == "__main__":
    sys.exit(main())
