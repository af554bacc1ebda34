#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Checks of the reference model against hand-worked cases.

    python3 -m unittest tests/model/test_model.py
"""

import os
import sys
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import netcost_model as m  # noqa: E402

EXT = m.EXTENDED


def ext(v):
    return m.round_to(Fraction(v), EXT)


def state_of(script):
    """Run a scenario; return (non-state transcript lines, last state as a dict)."""
    out, err, rc = m.run(script.encode("utf-8"))
    assert rc == 0, err
    events, state = [], {}
    for line in out.decode("utf-8").split("\n")[:-1]:
        key, sep, value = line.partition(": ")
        if key in ("Edit1", "Edit2", "Edit3", "Edit5", "Label3", "Segment", "checked",
                   "ColorBox1", "PPI", "prices", "colours", "Z", "S", "MEMORY"):
            state[key] = value if sep else ""
        else:
            events.append(line)
    return events, state


class Writer(unittest.TestCase):
    CASES = [
        (0, "0"), (150, "150"), (Fraction(25, 2), "12,5"), (2, "2"),
        (ext(Fraction(1, 3)), "0,33333333333333"), (ext(Fraction(500, 150)), "3,33333333333333"),
        (Fraction(1, 1000000), "1E-6"), (Fraction(15, 10 ** 8), "1,5E-7"),
        (10 ** 15, "1E15"), (125 * 10 ** 18, "1,25E20"), (10 ** 14, "100000000000000"),
        (-Fraction(5, 2), "-2,5"), (Fraction(-1, 10 ** 6), "-1E-6"),
        # exact ties round to even, in both forms
        (Fraction(200000000000001, 2), "100000000000000"),
        (Fraction(200000000000003, 2), "100000000000002"),
        (Fraction(1, 32768), "0,00003051757812"),
        (1000000000000005, "1E15"), (1000000000000015, "1,00000000000002E15"),
        (Fraction(1999999999999999, 2), "1E15"),    # rounds up to 10^15: exponent form
        (Fraction(1, 100000), "0,00001"),
        (Fraction(99999999999999999, 10 ** 22), "0,00001"),  # rounds up to 0.00001: fixed
    ]

    def test_table(self):
        for value, text in self.CASES:
            x = value if isinstance(value, m.Num) else m.Num(value)
            self.assertEqual(m.write_float(x), text, value)

    def test_extended_sum(self):
        s = m.ext_add(m.read_float("0,1"), m.read_float("0,2"))
        self.assertEqual(m.write_float(s), "0,3")

    def test_threshold_follows_the_rounded_value(self):
        # 0,00001 read in extended lies below 1/100000; as a double, above it;
        # both round to 0.00001 at 15 digits and are written in fixed form
        x = m.read_float("0,00001")
        self.assertEqual(m.write_float(x), "0,00001")
        self.assertEqual(m.write_float(m.to_double(x)), "0,00001")

    def test_negative_zero(self):
        self.assertEqual(m.write_float(m.Num(0, True)), "0")


class FloatReader(unittest.TestCase):
    ACCEPT = [
        ("12,5", Fraction(25, 2)), (" 7 ", 7), ("\t7\u0001", 7), ("1E3", 1000), (",5", Fraction(1, 2)),
        ("5,", 5), ("-2,5", Fraction(-5, 2)), ("+3", 3), ("1e-2", ext(Fraction(1, 100)).v),
        ("1" * 255, ext(int("1" * 255)).v), ("1E-5000", 0), ("0E99999", 0),
    ]
    REJECT = ["12.5", "1,2,3", "", " ", ",", "1E", "1E+", "a", "1 5", "\u00a05", "1" * 256,
              "+-1", "0x10", "1,5e", "\u0661", "\u00857"]

    def test_accept(self):
        for text, value in self.ACCEPT:
            self.assertEqual(m.read_float(text).v, value, text)

    def test_reject(self):
        for text in self.REJECT:
            with self.assertRaises(m.CoreError) as cm:
                m.read_float(text)
            self.assertEqual(str(cm.exception), '"%s" is an invalid float' % text)

    def test_overflow_and_signed_zero(self):
        for text in ("1E5000", "-1E5000", "1,2E4932"):
            with self.assertRaises(m.CoreError) as cm:
                m.read_float(text)
            self.assertEqual(str(cm.exception), m.OVERFLOW)
        self.assertTrue(m.read_float("-0").neg)
        self.assertTrue(m.read_float("-1E-5000").neg)
        self.assertEqual(m.read_float("1E-4950").v, ext(Fraction(1, 10 ** 4950)).v)  # a denormal

    def test_limits_of_the_range(self):
        # (text, as worded, rounded to nearest); None stands for the overflow error
        table = [("3,6E-4951", 0, m.EXT_MIN_DENORMAL), ("1,9E-4951", 0, m.EXT_MIN_DENORMAL),
                 ("1,8E-4951", 0, 0), ("1,18973149535723176503E4932", None, m.EXT_MAX),
                 ("1,189731495357231765E4932", m.EXT_MAX, m.EXT_MAX)]
        saved = m.READER_LIMITS_AS_WORDED
        try:
            for worded in (True, False):
                m.READER_LIMITS_AS_WORDED = worded
                for text, as_worded, rounded in table:
                    want = as_worded if worded else rounded
                    if want is None:
                        self.assertRaises(m.CoreError, m.read_float, text)
                    else:
                        self.assertEqual(m.read_float(text).v, want, (text, worded))
        finally:
            m.READER_LIMITS_AS_WORDED = saved

    def test_double_rounding_of_a_price(self):
        # 1 + 2^-53 + 2^-70: extended rounding lands on the double midpoint,
        # which then rounds to even (down), unlike a direct rounding (up)
        v = 1 + Fraction(1, 2 ** 53) + Fraction(1, 2 ** 70)
        digits = v.numerator * 5 ** 70
        text = str(digits)[0] + "," + str(digits)[1:]
        x = m.read_float(text)
        self.assertEqual(x.v, 1 + Fraction(1, 2 ** 53))
        self.assertEqual(m.to_double(x).v, 1)


class IntReader(unittest.TestCase):
    ACCEPT = [("0150", 150), ("150", 150), (" \t72", 72), ("+5", 5), ("-2147483648", -2 ** 31),
              ("2147483647", 2 ** 31 - 1), ("$FF", 255), ("x10", 16), ("X10", 16), ("0x1F", 31),
              ("0X1f", 31), ("%101", 5), ("&17", 15), ("$FFFFFFFF", -1), ("$80000000", -2 ** 31),
              ("-$1", -1), ("-$FFFFFFFF", 1), ("0" * 252 + "150", 150)]
    REJECT = ["", "2147483648", "-2147483649", "150 ", "0" * 253 + "150", "$100000000", "$", "0x",
              "1,5", "1.5", "- 1", "\u00a0150", "\u0661", "&8", "%2", "1_0", "\n5"]

    def test_accept(self):
        for text, value in self.ACCEPT:
            self.assertEqual(m.read_int(text), value, text)

    def test_reject(self):
        for text in self.REJECT:
            with self.assertRaises(m.CoreError) as cm:
                m.read_int(text)
            self.assertEqual(str(cm.exception), '"%s" is an invalid integer' % text)


class ExtendedArithmetic(unittest.TestCase):
    def test_sqrt_is_correctly_rounded(self):
        for n in (2, 3, 5, 90144, 2 ** 40, 2 ** 65 - 1, (2 ** 32 - 1) ** 2 * 2, 10 ** 19 + 7):
            x = m.to_extended(m.Num(n))
            r = m.ext_sqrt(x).v
            ulp = Fraction(2) ** (m.floor_log2(r) - 63)
            # |r - sqrt(x)| <= ulp/2  <=>  (r - ulp/2)^2 <= x <= (r + ulp/2)^2
            self.assertLessEqual((r - ulp / 2) ** 2, x.v, n)
            self.assertLessEqual(x.v, (r + ulp / 2) ** 2, n)

    def test_faults(self):
        for a, b, msg in ((1, 0, m.ZERO_DIVIDE), (0, 0, m.INVALID_OP)):
            with self.assertRaises(m.CoreError) as cm:
                m.ext_div(m.Num(a), m.Num(b))
            self.assertEqual(str(cm.exception), msg)
        with self.assertRaises(m.CoreError):
            m.ext_add(m.Num(m.EXT_MAX), m.Num(m.EXT_MAX))
        with self.assertRaises(m.CoreError):
            m.to_double(m.read_float("1E400"))

    def test_gradual_underflow(self):
        tiny = m.round_to(Fraction(3, 2 ** 16446), EXT)
        self.assertEqual(tiny.v, Fraction(1, 2 ** 16444))    # 1.5 units: tie to even on the denormal grid
        self.assertEqual(m.round_to(Fraction(1, 2 ** 16446), EXT).v, 0)     # half a unit: to zero


# (script, expected state entries, expected transcript lines other than the state)
SCENARIOS = [
    ("paste Edit5 100\npaste Edit2 2\ndown left 0 0\nup left 300 400\n"
     "down left 300 400\nup left 300 250\nstate\n",
     {"Segment": "1,5", "Label3": "6,5", "Edit3": "13", "MEMORY": "5"},
     ["line 0 0 300 400 0", "line 300 400 300 250 0"]),
    ("paste Edit5 100\npaste Edit1 10\nup left 300 400\nstate\n", {"Segment": "50"}, None),
    ("up left 300 400\nup left 300 400\nstate\n",
     {"Segment": "3,33333333333333", "Label3": "6,66666666666666"}, None),
    ("paste Edit3 5,50\ndown left 7 7\nup left 7 7\nstate\n",
     {"Segment": "0", "Edit3": "5,5"}, ["line 7 7 7 7 0"]),
    ("paste Edit5 \nup left 3 4\nup left 0 0\nstate\n", {"Edit5": "0", "PPI": "0", "Segment": "0"},
     ["line 0 0 3 4 0", "error: Division by zero", "line 0 0 0 0 0",
      "error: Invalid floating point operation"]),
    ("paste Edit5 100\npaste Edit2 2\nup left 300 400\nclick Aluminium\npaste Edit2 5\n"
     "down left 0 0\nup left 300 400\nstate\n", {"Edit3": "35", "Label3": "10"}, None),
    ("paste Edit5 100\nup left 300 400\nclear\nstate\n",
     {"Label3": "0", "Edit3": "0", "Segment": "5", "MEMORY": "0"}, None),
    ("paste Edit2 5\nclick Aluminium\npaste Edit2 7\nclick Cuprum\nstate\n",
     {"Edit2": "5", "prices": "5 7 0"}, []),
    ("click Aluminium\ncolour 255\nclick Cuprum\nstate\n", {"ColorBox1": "0", "colours": "0 255 0"}, []),
    ("click Aluminium\ncolour 255\nclick Cuprum\nclick Aluminium\nup left 1 1\nstate\n",
     {"ColorBox1": "255"}, ["line 0 0 1 1 255"]),
    ("paste Edit2 4\ntype Edit2 \\b\nstate\n", {"Edit2": "0", "prices": "0 0 0"}, []),
    ("type Edit2 2,\nclick Optic\nclick Cuprum\nstate\n", {"Edit2": "2", "prices": "2 0 0"}, []),
    ("type Edit2 3,5,\nstate\n", {"Edit2": "3,5,", "prices": "3.5 0 0"},
     ['error: "3,5," is an invalid float']),
    ("type Edit2 3.75\ntype Edit2 a\nstate\n", {"Edit2": "3,75", "prices": "3.75 0 0"}, []),
    ("type Edit5 1.5\nstate\n", {"Edit5": "15", "PPI": "15"}, []),
    ("type Edit5 \\b7\nstate\n", {"Edit5": "07", "PPI": "7"}, []),
    ("paste Edit5 2147483648\nstate\n", {"PPI": "150"}, ['error: "2147483648" is an invalid integer']),
    ("paste Edit1 1E400\nup left 3 4\nstate\n", {"Segment": "0", "MEMORY": "0"},
     ["line 0 0 3 4 0", "error: Floating point overflow"]),
    ("paste Edit2 3\npaste Edit2 1E400\nstate\n", {"prices": "3 0 0", "Edit2": "1E400"},
     ["error: Floating point overflow"]),
    ("paste Edit2 1,7976931348623157E308\nclick Optic\nstate\n",
     {"prices": "1.7976931348623157e+308 0 0", "Edit2": "0"}, ["error: Floating point overflow"]),
    ("paste Edit2 -0\nstate\nclick Optic\nstate\n", {"prices": "0 0 0"}, []),
    ("paste Edit2 0,1\nclick Optic\nstate\n", {"prices": "0.10000000000000001 0 0"}, []),
    ("paste Edit3 abc\nup left 300 400\nstate\n", {"Edit3": "abc", "Label3": "3,33333333333333"},
     ["line 0 0 300 400 0", 'error: "abc" is an invalid float']),
    ("paste Edit3 \\u{A0}\\\\\\u{1F600}\nstate\n", {"Edit3": "\\u{A0}\\\\\U0001F600"}, []),
    ("paste Edit5 1\nup left 0 2147483647\ndown left -2147483648 -2147483648\n"
     "up left 2147483647 2147483647\nstate\n",
     {"Segment": "6074000998,53789", "Z": "-2147483648"}, None),
    ("type Edit3 5\\b\\b1\nstate\n", {"Edit3": "01"}, []),
    ("key Edit2 46\nkey Edit5 46\nstate\n", {"Edit2": "0,", "Edit5": "150"}, []),
    ("type Edit2 0\nstate\n", {"Edit2": "0"}, []),
]


class Scenarios(unittest.TestCase):
    def test_table(self):
        for script, expected, events in SCENARIOS:
            got_events, state = state_of(script)
            for key, value in expected.items():
                self.assertEqual(state[key], value, (script, key))
            if events is not None:
                self.assertEqual(got_events, events, script)

    def test_example_transcript(self):
        out, err, rc = m.run(b"paste Edit5 100\npaste Edit2 2\ndown left 0 0\nup left 300 400\nstate\n")
        self.assertEqual(out.decode(), "line 0 0 300 400 0\nEdit1: \nEdit2: 2\nEdit3: 10\nEdit5: 100\n"
                         "Label3: 5\nSegment: 5\nchecked: Cuprum\nColorBox1: 0\nPPI: 100\n"
                         "prices: 2 0 0\ncolours: 0 0 0\nZ: 0\nS: 0\nMEMORY: 0\n")

    MALFORMED = [
        (b"state\nbogus\nstate\n", 2), (b"\n# c\n  \t\npaste Edit2\n", 4), (b"paste Edit4 1\n", 1),
        (b"key Edit2 55296\n", 1), (b"colour 4294967296\n", 1), (b"down left 2147483648 0\n", 1),
        (b"type Edit2 \\q\n", 1), (b"paste Edit3 \\u{110000}\n", 1), (b"state\npaste Edit3 \xff\n", 2),
        (b"state \n", 1), (b"down left +1 0\n", 1), (b"click Copper\n", 1), (b"clear\nup left 1\n", 2),
    ]

    def test_malformed_lines(self):
        for data, line in self.MALFORMED:
            out, err, rc = m.run(data)
            self.assertEqual(rc, 2, data)
            self.assertTrue(err.startswith(b"scenario: line %d: " % line), (data, err))

    def test_lines_before_a_malformed_one_run(self):
        out, err, rc = m.run(b"up left 1 1\nbad\n")
        self.assertEqual(out, b"line 0 0 1 1 0\n")


if __name__ == "__main__":
    unittest.main()
