#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Random scenario generator for the netcost core.

    gen_scenarios.py SEED COUNT OUTDIR

Writes COUNT scenario files to OUTDIR. Scenario i of a seed is always the
same; about one in twenty ends in a malformed line (with valid lines before
and after it), the others are well-formed throughout.
"""

import os
import random
import sys
from fractions import Fraction

# ---------------------------------------------------------------- escapes


def enc(text, rng):
    """TEXT in the scenario's escapes; now and then escapes plain characters too."""
    out = []
    for ch in text:
        c = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == "\b":
            out.append("\\b" if rng.random() < 0.8 else "\\u{8}")
        elif (ch == "\t" or c == 160) and rng.random() < 0.3:
            out.append(ch)                  # a tab or no-break space may stand as it is
        elif c < 32 or c == 127 or c == 160:
            out.append("\\u{%X}" % c)
        elif rng.random() < 0.01:
            out.append(("\\u{%x}" if rng.random() < 0.5 else "\\u{%X}") % c)
        else:
            out.append(ch)
    return "".join(out)


# ---------------------------------------------------------------- number texts


def exact_decimal(f):
    """The exact decimal digits of a dyadic Fraction, with a comma."""
    sign = "-" if f < 0 else ""
    f = abs(f)
    d = f.denominator
    k = 0
    while d > 1:
        d //= 2
        k += 1
    scaled = f.numerator * 5 ** k          # f = scaled / 10^k
    s = str(scaled).rjust(k + 1, "0")
    if k == 0:
        return sign + s
    return sign + s[:-k] + "," + s[-k:]


def midpoint_text(rng, bits):
    """A decimal on, just above or just below a rounding midpoint of a
    `bits`-bit significand."""
    e = rng.randint(-8, 20)
    m = rng.randint(1 << (bits - 1), (1 << bits) - 1)
    mid = (Fraction(2 * m + 1) / 2) * Fraction(2) ** (e - bits + 1)
    text = exact_decimal(mid)
    where = rng.choice(["on", "above", "below"])
    if where == "on":
        return text
    if where == "above":
        return text + ("" if "," in text else ",") + "0" * rng.randint(0, 12) + "1"
    if "," in text:                         # ends in 5
        return text[:-1] + "4" + "9" * rng.randint(1, 12)
    return str(int(text) - 1) + "," + "9" * rng.randint(1, 12)


def tie_text(rng):
    """An exactly binary value whose 16th significant digit is a final 5."""
    x = rng.randint(-22, 4)
    unit = 5 ** max(0, -x)
    while True:
        t = rng.randrange(10 ** 15 // unit + 1, 10 ** 16 // unit)
        m = t * unit
        if m % 10 == 5 and 10 ** 15 <= m < 10 ** 16:
            break
    if rng.random() < 0.3:
        return "%dE%d" % (m, x) if x else str(m)
    v = Fraction(m) * Fraction(10) ** x
    return exact_decimal(v)


def random_decimal(rng):
    nd = rng.choice([1, 1, 2, 3, 5, 8, 15, 16, 17, 20, 25])
    digits = "".join(rng.choice("0123456789") for _ in range(nd))
    if rng.random() < 0.7:
        p = rng.randint(0, nd)
        digits = digits[:p] + "," + digits[p:]
        if digits == ",":
            digits = "0,5"
    sign = rng.choice(["", "", "", "-", "+"])
    exp = ""
    if rng.random() < 0.25:
        exp = rng.choice("Ee") + rng.choice(["", "-", "+"]) + str(
            rng.choice([0, 1, 3, 7, 15, 16, 20, 100, 300, 308, 309, 400, 4931, 4932, 4933,
                        4950, 4951, 4960, 5000, rng.randint(0, 40)]))
    return sign + digits + exp


SPECIAL_FLOATS = [
    "0", "-0", "1", "2", "5", "10", "0,5", ",5", "5,", "2,54", "3,75", "12,5", "-1", "-2,5",
    "+7", "1E3", "1e3", "2,5e-3", "1E400", "-1E400", "1E5000", "-1E5000", "1E-400", "1E-5000",
    "1E308", "1,7976931348623157E308", "1,7976931348623158E308", "1,79769313486232E308",
    "1,8E308", "4,9E-324", "2,4E-324", "2,5E-324", "5E-324", "2,2250738585072014E-308",
    "1E4932", "-1E4932", "1,18973149535723E4932", "1,18973149535724E4932", "1,2E4932",
    "1,18973149535723176502E4932", "3,6E-4951", "3,64519953188247E-4951", "1E-4951",
    "7,29E-4951", "1E-4940", "0,00001", "0,000001", "0,0000099999999999999999",
    "999999999999999", "999999999999999,5", "999999999999999,4", "1000000000000000",
    "100000000000000", "99999999999999,99", "0,1", "0,2", "0,3", "1E15", "1E-5",
    "9,99999999999999999", "123456789012345678", "0,333333333333333",
    "3,33333333333333", "46340", "0E9999999", "1E0000000000000000000000003",
]

JUNK = [
    "", " ", "  ", "\t", ",", ",,", "-", "+", "E", "e5", "1E", "1E+", "1e-", "+-1", "--1",
    "1,2,3", "1.5", ".5", "5.", "\u00a05", "5\u00a0", "1\u00a0000", "abc", "12a", "a12",
    " 7 ", "\t7\t", "7\n", "\u00857", "7\u0085", "1 000", "0x10", "$10", "\u0661\u0662",
    "\u221e", "NaN", "inf", "1,5,", "1E5,5", "E,", "\u00a0", "\\", "1\\2", "\U0001F600",
    "5\u0000", "\u00005", "\u007f", " ,5 ", "+,5", "-,", "1e3.0",
]


def long_text(rng):
    n = rng.choice([254, 255, 256, 257, 300, rng.randint(1, 300)])
    kind = rng.random()
    if kind < 0.4:
        s = "1" + "0" * (n - 1)
    elif kind < 0.6:
        s = "0" * (n - 3) + "150"
    elif kind < 0.8:
        s = "".join(rng.choice("0123456789") for _ in range(n))
    else:
        s = "0," + "0" * (n - 3) + "1"
    if rng.random() < 0.3:
        s = " " * rng.randint(1, 5) + s + "\t" * rng.randint(0, 3)
    return s[:300]


def float_text(rng):
    r = rng.random()
    if r < 0.30:
        return rng.choice(SPECIAL_FLOATS)
    if r < 0.55:
        return random_decimal(rng)
    if r < 0.62:
        return midpoint_text(rng, rng.choice([53, 54, 64, 65]))
    if r < 0.69:
        return tie_text(rng)
    if r < 0.74:
        return long_text(rng)
    if r < 0.80:
        s = rng.choice(SPECIAL_FLOATS + [random_decimal(rng)])
        pad = rng.choice([" ", "\t", "  ", "\u0001", "\u001f", " \t"])
        return rng.choice([pad + s, s + pad, pad + s + pad])
    if r < 0.93:
        return str(rng.randint(0, 1000))
    return rng.choice(JUNK)


SPECIAL_INTS = [
    "150", "100", "96", "72", "1", "2", "3", "7", "0", "", "-96", "-1", "0150", "2147483647",
    "2147483648", "-2147483648", "-2147483649", "+100", " 72", "\t72", " \t 72", "72 ", "7 2",
    "$FF", "$ff", "x10", "X10", "0x1F", "0X1f", "%101", "&17", "&8", "%2", "$FFFFFFFF",
    "$7FFFFFFF", "$80000000", "-$80000000", "-$1", "-$FFFFFFFF", "$100000000", "$", "0x", "x",
    "%", "&", "-", "+", "--1", "+-1", "- 1", "1,5", "1.5", "1e2", "$0000000000FF",
    "0" * 252 + "150", "0" * 253 + "150", "\u00a0150", "\u0661", "00x10", "0$10",
]


def int_text(rng):
    r = rng.random()
    if r < 0.45:
        return rng.choice(SPECIAL_INTS)
    if r < 0.85:
        return str(rng.choice([rng.randint(1, 400), rng.randint(1, 20), rng.randint(-400, 0)]))
    if r < 0.9:
        return str(rng.randint(-(1 << 31), (1 << 31) - 1))
    return long_text(rng)


def field_text(rng, field):
    if field == "Edit5":
        return int_text(rng)
    if field == "Edit3" and rng.random() < 0.05:
        return "".join(rng.choice("ab 5,\u00e9\u0416\U0001F600\u0009") for _ in range(rng.randint(0, 8)))
    return float_text(rng)


def typed_keys(rng, field):
    n = rng.randint(0, 8)
    if field == "Edit5":
        alphabet = "0123456789" * 3 + "\b\b\b.,a- "
    elif field == "Edit3":
        alphabet = "0123456789" * 6 + ",,,\b\b\b.Ee-+ aZ\t\u00a0\u00e9\U0001F600\u0001\u007f"
    else:
        alphabet = "0123456789" * 3 + "..,,\b\b\bEe-+ aZ\t\u00a0"
    return "".join(rng.choice(alphabet) for _ in range(n))


KEY_CODES = [8, 8, 44, 46, 48, 49, 53, 57, 9, 0, 10, 13, 27, 32, 43, 45, 69, 101, 97, 127,
             160, 1046, 65533, 0x1F600, 0x10FFFF, 0xFFFF]


def key_code(rng):
    if rng.random() < 0.6:
        return rng.randint(48, 57)
    return rng.choice(KEY_CODES)


COLOURS = [0, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
           0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
           0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0]
COLOURS += [0x80000000 + i for i in (0, 1, 2, 3, 4, 30, 29, 7, 5, 6, 8, 9, 10, 15, 31)]


def colour_word(rng):
    v = rng.choice(COLOURS) if rng.random() < 0.85 else rng.randint(0, 0xFFFFFFFF)
    return ("0x%X" % v) if rng.random() < 0.3 else str(v)


def coordinate(rng, near=None):
    r = rng.random()
    if near is not None and r < 0.35:
        dx = rng.choice([0, 0, 3, 4, 5, 12, 100, 150, 300, 400, 500, 46340])
        return max(-(1 << 31), min((1 << 31) - 1, near + rng.choice([-dx, dx])))
    if r < 0.7:
        return rng.randint(-20, 1000)
    if r < 0.85:
        return rng.choice([0, 46340, -46340, 46341, 65536, 1 << 20, (1 << 31) - 1, -(1 << 31)])
    return rng.randint(-(1 << 31), (1 << 31) - 1)


# ---------------------------------------------------------------- scenarios

FIELDS = ("Edit1", "Edit2", "Edit3", "Edit5")
BUTTONS = ("Cuprum", "Aluminium", "Optic")
MOUSE = ("left", "left", "left", "right", "middle")


def field_choice(rng):
    return rng.choice(["Edit1", "Edit2", "Edit2", "Edit2", "Edit3", "Edit3", "Edit5"])


def action(rng, pos):
    """One or a few scenario lines."""
    r = rng.random()
    if r < 0.25:
        f = field_choice(rng)
        return ["paste %s %s" % (f, enc(field_text(rng, f), rng))]
    if r < 0.40:
        f = field_choice(rng)
        return ["type %s %s" % (f, enc(typed_keys(rng, f), rng))]
    if r < 0.45:
        return ["key %s %d" % (field_choice(rng), key_code(rng))]
    if r < 0.55:
        return ["click " + rng.choice(BUTTONS)]
    if r < 0.60:
        return ["colour " + colour_word(rng)]
    if r < 0.80:
        x0, y0 = coordinate(rng), coordinate(rng)
        x1, y1 = coordinate(rng, x0), coordinate(rng, y0)
        pos[:] = [x1, y1]
        lines = ["down %s %d %d" % (rng.choice(MOUSE), x0, y0)]
        if rng.random() < 0.1:
            lines.append("down %s %d %d" % (rng.choice(MOUSE), x1, y0))
        lines.append("up %s %d %d" % (rng.choice(MOUSE), x1, y1))
        if rng.random() < 0.15:
            lines.append("up left %d %d" % (x1, y1))
        return lines
    if r < 0.815:
        x, y = coordinate(rng), coordinate(rng)
        return ["down %s %d %d" % (rng.choice(MOUSE), x, y), "up %s %d %d" % (rng.choice(MOUSE), x, y)]
    if r < 0.83:
        return ["up %s %d %d" % (rng.choice(MOUSE), coordinate(rng, pos[0]), coordinate(rng, pos[1]))]
    if r < 0.86:
        return ["clear"] if rng.random() < 0.5 else ["clear", "paste Edit3 " + enc(float_text(rng), rng)]
    if r < 0.87:
        return [rng.choice(["", "# a comment", "#", " ", "\t", " \t "])]
    return ["state"]


HUGE_SCALES = ["1E300", "1E307", "1E308", "1,7976931348623157E308", "-1E308", "1E-300",
               "4,9E-324", "1E-320", "1E400"]


def well_formed(rng):
    lines = []
    if rng.random() < 0.15:
        # lengths, totals and expenses far beyond the double range
        lines += ["paste Edit1 " + rng.choice(HUGE_SCALES), "paste Edit5 " + rng.choice(["1", "2", "-1", "150"]),
                  "paste Edit2 " + rng.choice(HUGE_SCALES + ["1", "0,5"])]
    pos = [0, 0]
    for _ in range(rng.randint(5, 60)):
        lines.extend(action(rng, pos))
    lines.append("state")
    return lines


BAD_LINES = [
    b"bogus", b"Paste Edit2 1", b"paste Edit4 1", b"paste Edit2", b"paste", b"type Edit5",
    b"type edit2 1", b"key Edit2", b"key Edit2 55296", b"key Edit2 1114112", b"key Edit2 -1",
    b"key Edit2 x", b"key Edit2 48 1", b"key Edit2  48", b"click", b"click Copper",
    b"click Cuprum Optic", b"click  Cuprum", b"colour", b"colour 4294967296", b"colour 0x",
    b"colour -1", b"colour 0x100000000", b"colour red", b"colour 0xG", b"down left 1",
    b"down left 1 2 3", b"down left 2147483648 0", b"down left 0 -2147483649", b"down left +1 0",
    b"down left 1.5 0", b"down Left 1 2", b"down side 1 2", b"up left  1 2", b"up left 1 2 ",
    b"state ", b" state", b"state x", b"clear now", b"clear ", b"\tstate",
    b"type Edit2 \\q", b"type Edit2 \\", b"type Edit2 5\\", b"paste Edit3 \\u{D800}",
    b"paste Edit3 \\u{110000}", b"paste Edit3 \\u{}", b"paste Edit3 \\u41", b"paste Edit3 \\u{41",
    b"paste Edit3 \\U{41}", b"paste Edit3 \\n", b"paste Edit3 \\t", b"paste Edit3 \\B",
    b"paste Edit3 \xff", b"paste Edit3 \xc0\xaf", b"paste Edit3 \xed\xa0\x80",
    b"paste Edit3 \xe2\x82", b"\xef\xbb\xbfstate", b"up left 99999999999999999999 0",
]


def malformed(rng):
    before = []
    pos = [0, 0]
    for _ in range(rng.randint(0, 8)):
        before.extend(action(rng, pos))
    after = ["state", "paste Edit2 5", "state"]
    data = "".join(l + "\n" for l in before).encode("utf-8")
    data += rng.choice(BAD_LINES) + b"\n"
    data += "".join(l + "\n" for l in after).encode("utf-8")
    return data


def scenario(seed, index):
    """Scenario `index` of `seed` as bytes."""
    rng = random.Random("%s:%d" % (seed, index))
    if rng.random() < 0.05:
        return malformed(rng)
    lines = well_formed(rng)
    data = "".join(l + "\n" for l in lines)
    if rng.random() < 0.1:
        data = data[:-1]                    # no line end after the last line
    return data.encode("utf-8")


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: gen_scenarios.py SEED COUNT OUTDIR\n")
        return 2
    seed, count, outdir = argv[1], int(argv[2]), argv[3]
    os.makedirs(outdir, exist_ok=True)
    for i in range(count):
        with open(os.path.join(outdir, "scenario-%s-%04d.txt" % (seed, i)), "wb") as f:
            f.write(scenario(seed, i))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
