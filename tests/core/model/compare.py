#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Run random scenarios through the reference model and netcost-scenario.

    compare.py --driver PATH [--count N] [--seed S] [--show K]
    compare.py --driver PATH FILE...      # compare the given scenario files

For each scenario compares stdout byte for byte, the line number of a
"scenario: line N:" message on stderr (any other stderr text as it is) and
the exit status. Failing scenarios are kept in a temporary folder; the first
differences are printed. Exits 1 on any mismatch; the last line is
"N passed, M failed".
"""

import argparse
import difflib
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_scenarios  # noqa: E402
import netcost_model  # noqa: E402

_LINE_MSG = re.compile(rb"^scenario: line (\d+): .*\n?$")


def stderr_key(err):
    m = _LINE_MSG.match(err)
    return ("line", int(m.group(1))) if m else ("text", err)


def run_driver(driver, path):
    try:
        p = subprocess.run(driver + [path], stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        return b"", b"timed out\n", -1
    return p.stdout, p.stderr, p.returncode


def first_difference(model_out, driver_out, context=3):
    a = model_out.decode("utf-8", "replace").split("\n")
    b = driver_out.decode("utf-8", "replace").split("\n")
    diff = list(difflib.unified_diff(a, b, "model", "driver", n=context, lineterm=""))
    return "\n".join(diff[:40])


def compare(driver, path, data):
    """None when both agree, else a report of the difference."""
    m_out, m_err, m_rc = netcost_model.run(data)
    d_out, d_err, d_rc = run_driver(driver, path)
    problems = []
    if m_rc != d_rc:
        problems.append("exit status: model %d, driver %d" % (m_rc, d_rc))
    if stderr_key(m_err) != stderr_key(d_err):
        problems.append("stderr: model %r, driver %r" % (m_err[:200], d_err[:200]))
    if m_out != d_out:
        problems.append("stdout differs:\n" + first_difference(m_out, d_out))
    return "\n".join(problems) or None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--driver", required=True)
    ap.add_argument("--emulator", help="program that runs the driver (wine for a Windows driver)")
    ap.add_argument("--count", type=int, default=200)
    ap.add_argument("--seed", default="1")
    ap.add_argument("--show", type=int, default=5, help="differences to print in full")
    ap.add_argument("--rounded-reader-limits", action="store_true",
                    help="the reader rounds to nearest at the ends of the extended range too")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    if args.rounded_reader_limits:
        netcost_model.READER_LIMITS_AS_WORDED = False

    driver = ([args.emulator] if args.emulator else []) + [args.driver]
    keep = tempfile.mkdtemp(prefix="netcost-compare-")
    if args.files:
        cases = [(f, None) for f in args.files]
    else:
        cases = [("scenario-%s-%04d.txt" % (args.seed, i), i) for i in range(args.count)]

    passed = failed = 0
    for name, index in cases:
        if index is None:
            path = name
            with open(path, "rb") as f:
                data = f.read()
        else:
            data = gen_scenarios.scenario(args.seed, index)
            path = os.path.join(keep, name)
            with open(path, "wb") as f:
                f.write(data)
        report = compare(driver, path, data)
        if report is None:
            passed += 1
            if index is not None:
                os.remove(path)
            continue
        failed += 1
        if failed <= args.show:
            print("MISMATCH %s" % path)
            print(report)
            print()
        else:
            print("MISMATCH %s" % path)
    if failed:
        print("failing scenarios kept in %s" % keep)
    else:
        os.rmdir(keep)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
