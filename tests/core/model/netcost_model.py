#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Exact reference model of the netcost core, driven by a scenario script.

    netcost_model.py [FILE]      # reads FILE, or standard input without one

Prints the same transcript as netcost-scenario: drawn lines, reported errors
and state blocks on stdout; a malformed scenario line gives
"scenario: line N: WHY" on stderr and exit status 2.

Every floating-point value is held exactly (Fraction plus a sign bit for
zeros) and rounded explicitly after each operation: to the x87 extended
format (64-bit significand) for computations, to IEEE double where a value is
stored into a 64-bit variable (prices, scale, MEMORY).
"""

import re
import sys
from fractions import Fraction
from math import isqrt

# ---------------------------------------------------------------- errors

OVERFLOW = "Floating point overflow"
ZERO_DIVIDE = "Division by zero"
INVALID_OP = "Invalid floating point operation"


class CoreError(Exception):
    """An error that leaves a handler and reaches the error box."""


class Malformed(Exception):
    """A scenario line that is none of the commands."""


# ---------------------------------------------------------------- binary floats

# (significand bits, smallest normal exponent, largest exponent)
EXTENDED = (64, -16382, 16383)
DOUBLE = (53, -1022, 1023)

# The reader's limits taken as worded: a decimal above the largest extended
# value overflows, one below the smallest denormal reads as zero. When False,
# the reader rounds to nearest there too (overflow only when the rounded value
# is beyond the range, zero only when it rounds to zero).
READER_LIMITS_AS_WORDED = False

EXT_MAX = Fraction((1 << 64) - 1) * (Fraction(2) ** (16383 - 63))
EXT_MIN_DENORMAL = Fraction(1, 1 << 16445)


class Num:
    """An exact binary floating-point value; `neg` is the sign bit."""

    __slots__ = ("v", "neg")

    def __init__(self, v, neg=None):
        self.v = Fraction(v)
        self.neg = (self.v < 0) if neg is None else bool(neg)

    def is_zero(self):
        return self.v == 0

    def __repr__(self):
        return "Num(%r%s)" % (self.v, ", -0" if self.v == 0 and self.neg else "")


ZERO = Num(0)
ONE = Num(1)


def floor_log2(a):
    """floor(log2 a) for a positive Fraction."""
    n, d = a.numerator, a.denominator
    e = n.bit_length() - d.bit_length()
    if e >= 0:
        ok = n >= (d << e)
    else:
        ok = (n << -e) >= d
    return e if ok else e - 1


def pow2(k):
    return Fraction(1 << k) if k >= 0 else Fraction(1, 1 << -k)


def round_to(v, fmt, zero_neg=False):
    """Round the exact value v to nearest-even in the format fmt.

    Gradual underflow; a result beyond the largest finite value raises the
    overflow error. A zero result keeps the sign of v (or zero_neg for v = 0).
    """
    p, emin, emax = fmt
    if v == 0:
        return Num(0, zero_neg)
    a = abs(v)
    k = max(floor_log2(a), emin) - (p - 1)      # exponent of the last place
    n, d = a.numerator, a.denominator
    if k >= 0:
        d <<= k
    else:
        n <<= -k
    q, r = divmod(n, d)
    if 2 * r > d or (2 * r == d and q & 1):
        q += 1
    if q == 0:
        return Num(0, v < 0)
    if q.bit_length() - 1 + k > emax:
        raise CoreError(OVERFLOW)
    res = q * pow2(k)
    return Num(-res if v < 0 else res)


def to_extended(x):
    return x if x.is_zero() else round_to(x.v, EXTENDED)


def to_double(x):
    return x if x.is_zero() else round_to(x.v, DOUBLE)


def ext_add(a, b):
    s = a.v + b.v
    if s == 0:
        return Num(0, a.neg and b.neg)
    return round_to(s, EXTENDED)


def ext_mul(a, b):
    return round_to(a.v * b.v, EXTENDED, a.neg != b.neg)


def ext_div(a, b):
    if b.is_zero():
        raise CoreError(INVALID_OP if a.is_zero() else ZERO_DIVIDE)
    return round_to(a.v / b.v, EXTENDED, a.neg != b.neg)


def ext_sqrt(x):
    """Correctly rounded extended square root of a non-negative value."""
    if x.is_zero():
        return x
    a = x.v
    assert a > 0
    k = (floor_log2(a) >> 1) - 63        # last place of the result
    # r = floor(sqrt(a) / 2^(k-1)): the result in half-units of the last place
    s = 2 * k - 2
    n, d = a.numerator, a.denominator
    if s >= 0:
        d <<= s
    else:
        n <<= -s
    t, rem = divmod(n, d)
    r = isqrt(t)
    exact = rem == 0 and r * r == t
    q, half = r >> 1, r & 1
    if half and (not exact or q & 1):
        q += 1
    return Num(q * pow2(k))


def exact_float(x):
    """The Python float with exactly the double value x."""
    if x.is_zero():
        return -0.0 if x.neg else 0.0
    return float(x.v)


# ---------------------------------------------------------------- number texts

DECIMAL_SEP = ","
THOUSANDS_SEP = "\u00a0"

_FLOAT_RE = re.compile(r"([+-]?)([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?")


def read_float(text):
    """Text of a field to an extended value, or the conversion error."""
    bad = CoreError('"%s" is an invalid float' % text)
    if THOUSANDS_SEP in text or "." in text:
        raise bad
    t = text.replace(DECIMAL_SEP, ".", 1)
    i, j = 0, len(t)
    while i < j and ord(t[i]) < 33:
        i += 1
    while j > i and ord(t[j - 1]) < 33:
        j -= 1
    t = t[i:j]
    if len(t) >= 256:
        raise bad
    m = _FLOAT_RE.fullmatch(t)
    if not m:
        raise bad
    sign, ip, fp, ex = m.group(1), m.group(2), m.group(3) or "", m.group(4)
    if not ip and not fp:
        raise bad
    neg = sign == "-"
    digits = (ip + fp).lstrip("0")
    if not digits:
        return Num(0, neg)
    e10 = (int(ex) if ex else 0) - len(fp)
    top = e10 + len(digits)                 # value < 10^top, >= 10^(top-1)
    if top - 1 >= 4933:
        raise CoreError(OVERFLOW)
    if top <= -4951:
        return Num(0, neg)
    a = int(digits) * (Fraction(10) ** e10)
    if READER_LIMITS_AS_WORDED:
        if a > EXT_MAX:
            raise CoreError(OVERFLOW)
        if a < EXT_MIN_DENORMAL:
            return Num(0, neg)
    return round_to(-a if neg else a, EXTENDED)


_INT_DIGITS = {10: "0123456789", 16: "0123456789abcdefABCDEF", 2: "01", 8: "01234567"}


def read_int(text):
    """Text of a field to a signed 32-bit integer, or the conversion error."""
    bad = CoreError('"%s" is an invalid integer' % text)
    if len(text) > 255:
        raise bad
    i = 0
    while i < len(text) and text[i] in " \t":
        i += 1
    neg = False
    if i < len(text) and text[i] in "+-":
        neg = text[i] == "-"
        i += 1
    rest = text[i:]
    base = 10
    if rest[:2] in ("0x", "0X"):
        base, rest = 16, rest[2:]
    elif rest[:1] in ("$", "x", "X"):
        base, rest = 16, rest[1:]
    elif rest[:1] == "%":
        base, rest = 2, rest[1:]
    elif rest[:1] == "&":
        base, rest = 8, rest[1:]
    if not rest or any(c not in _INT_DIGITS[base] for c in rest):
        raise bad
    mag = int(rest, base)
    if base == 10:
        v = -mag if neg else mag
        if not -(1 << 31) <= v < (1 << 31):
            raise bad
        return v
    if mag > 0xFFFFFFFF:
        raise bad
    if neg:
        mag = (-mag) & 0xFFFFFFFF
    return mag - (1 << 32) if mag >= (1 << 31) else mag


def floor_log10(a):
    """floor(log10 a) for a positive Fraction."""
    x = int((a.numerator.bit_length() - a.denominator.bit_length()) * 0.30102999566398120)
    while Fraction(10) ** x > a:
        x -= 1
    while Fraction(10) ** (x + 1) <= a:
        x += 1
    return x


def _scientific(a):
    """a rounded to 15 significant digits: (digits as an integer, decimal exponent)."""
    e = floor_log10(a)
    q = round(a / Fraction(10) ** (e - 14))   # half-even on exact ties
    if q == 10 ** 15:
        q //= 10
        e += 1
    return q, e


def write_float(x):
    """A value as the writer shows it: at most 15 significant digits.

    Fixed notation when the value rounded to 15 significant digits lies in
    [0.00001, 10^15); the fixed digits are then rounded from the exact value."""
    a = abs(x.v)
    if a == 0:
        return "0"
    sign = "-" if x.v < 0 else ""
    q, e = _scientific(a)
    if -5 <= e < 15:
        whole = int(a)
        n = 1 if whole == 0 else len(str(whole))
        dec = 15 - n
        q = round(a * 10 ** dec)            # half-even on exact ties
        if dec == 0:
            return sign + str(q)
        s = str(q).rjust(dec + 1, "0")
        frac = s[-dec:].rstrip("0")
        return sign + s[:-dec] + (DECIMAL_SEP + frac if frac else "")
    s = str(q)
    rest = s[1:].rstrip("0")
    return sign + s[0] + (DECIMAL_SEP + rest if rest else "") + "E" + str(e)


def key_filter(field, ch):
    """The key filter of an edit: the character kept or replaced, or None."""
    if field in ("Edit1", "Edit2"):
        if ch == "\b" or "0" <= ch <= "9" or ch == ",":
            return ch
        if ch == ".":
            return ","
        return None
    if field == "Edit5":
        return ch if ch == "\b" or "0" <= ch <= "9" else None
    return ch


# ---------------------------------------------------------------- core

BUTTONS = ("Cuprum", "Aluminium", "Optic")
FIELDS = ("Edit1", "Edit2", "Edit3", "Edit5")


class Core:
    """The main-window state and the handlers that work on it."""

    def __init__(self, emit):
        self.emit = emit
        self.text = {"Edit1": "", "Edit2": "0", "Edit3": "0", "Edit5": "150"}
        self.label3 = "0"
        self.segment = "0"
        self.checked = "Cuprum"             # None while no button reads as checked
        self.colour = 0
        self.PPI = 150
        self.price = {b: ZERO for b in BUTTONS}
        self.line_colour = {b: 0 for b in BUTTONS}
        self.Z = 0
        self.S = 0
        self.MEMORY = ZERO

    # -- the view of the controls and its notification rules

    def report(self, err):
        self.emit("error: " + escape(str(err)))

    def run(self, handler, *args):
        try:
            handler(*args)
        except CoreError as err:
            self.report(err)

    def changed(self, field):
        self.run(getattr(self, field + "Change"))

    def set_text(self, field, t):
        if self.text[field] != t:
            self.text[field] = t
            self.changed(field)

    def select_colour(self, c):
        if self.colour != c:
            self.colour = c
            self.run(self.ColorBox1Change)

    # -- user actions

    def paste(self, field, t):
        self.set_text(field, t)

    def type_chars(self, field, chars, selected):
        for ch in chars:
            ch = key_filter(field, ch)
            if ch is None:
                continue
            old = self.text[field]
            if ch == "\b":
                new = "" if selected else old[:-1]
            else:
                new = ch if selected else old + ch
            selected = False
            if new != old:
                self.text[field] = new
                self.changed(field)

    def click(self, button):
        if self.checked == button:
            return
        leaving = self.checked
        self.run(getattr(self, leaving + "Change"))
        self.checked = None
        self.run(getattr(self, button + "Change"))
        self.checked = button

    def mouse_down(self, x, y):
        self.run(self.Image1MouseDown, x, y)

    def mouse_up(self, x, y):
        self.run(self.Image1MouseUp, x, y)

    def clear(self):
        self.run(self.ClearITClick)

    def state(self):
        e = self.emit
        for f in FIELDS:
            e("%s: %s" % (f, escape(self.text[f])))
        e("Label3: " + escape(self.label3))
        e("Segment: " + escape(self.segment))
        e("checked: " + self.checked)
        e("ColorBox1: %d" % self.colour)
        e("PPI: %d" % self.PPI)
        e("prices: " + " ".join("%.17g" % exact_float(self.price[b]) for b in BUTTONS))
        e("colours: " + " ".join("%d" % self.line_colour[b] for b in BUTTONS))
        e("Z: %d" % self.Z)
        e("S: %d" % self.S)
        e("MEMORY: %.17g" % exact_float(self.MEMORY))

    # -- handlers: measurement

    def Image1MouseDown(self, x, y):
        self.Z, self.S = x, y

    def Image1MouseUp(self, x, y):
        pen = self.colour
        self.emit("line %d %d %d %d %d" % (self.Z, self.S, x, y, pen))
        self.MEMORY = to_double(read_float(self.label3))
        scale = self.text["Edit1"]
        k = to_double(read_float(scale)) if scale != "" else ONE
        d2 = (self.Z - x) ** 2 + (self.S - y) ** 2
        length = ext_mul(ext_div(ext_sqrt(to_extended(Num(d2))), Num(self.PPI)), k)
        self.segment = write_float(length)
        self.label3 = write_float(ext_add(read_float(self.segment), self.MEMORY))
        price = ZERO
        for b in BUTTONS:
            if self.checked == b:
                price = self.price[b]
                break
        cost = ext_mul(read_float(self.segment), price)
        total = ext_add(cost, read_float(self.text["Edit3"]))
        self.set_text("Edit3", write_float(total))

    def Edit1Change(self):
        pass

    def Edit5Change(self):
        if self.text["Edit5"] == "":
            self.set_text("Edit5", "0")
            return
        self.PPI = read_int(self.text["Edit5"])

    def Edit3Change(self):
        if self.text["Edit3"] == "":
            self.set_text("Edit3", "0")

    def ClearITClick(self):
        self.label3 = "0"
        self.set_text("Edit3", "0")

    # -- handlers: materials

    def CuprumChange(self):
        self.select_colour(self.line_colour["Cuprum"])
        self.set_text("Edit2", write_float(self.price["Cuprum"]))

    def AluminiumChange(self):
        self.set_text("Edit2", write_float(self.price["Aluminium"]))
        self.select_colour(self.line_colour["Aluminium"])

    def OpticChange(self):
        self.set_text("Edit2", write_float(self.price["Optic"]))
        self.select_colour(self.line_colour["Optic"])

    def Edit2Change(self):
        if self.text["Edit2"] == "":
            self.set_text("Edit2", "0")
            return
        for b in BUTTONS:
            if self.checked == b:
                self.price[b] = to_double(read_float(self.text["Edit2"]))

    def ColorBox1Change(self):
        for b in BUTTONS:
            if self.checked == b:
                self.line_colour[b] = self.colour


# ---------------------------------------------------------------- scenario text

def escape(s):
    out = []
    for ch in s:
        c = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif c < 32 or c == 127 or c == 160:
            out.append("\\u{%X}" % c)
        else:
            out.append(ch)
    return "".join(out)


_ESC_U = re.compile(r"\\u\{([0-9A-Fa-f]+)\}")


def unescape(s):
    out = []
    i = 0
    while i < len(s):
        ch = s[i]
        if ch != "\\":
            out.append(ch)
            i += 1
            continue
        nxt = s[i + 1:i + 2]
        if nxt == "\\":
            out.append("\\")
            i += 2
        elif nxt == "b":
            out.append("\b")
            i += 2
        else:
            m = _ESC_U.match(s, i)
            if not m:
                raise Malformed("bad backslash sequence")
            c = int(m.group(1), 16)
            if c > 0x10FFFF or 0xD800 <= c <= 0xDFFF:
                raise Malformed("\\u{%s} is not a character" % m.group(1))
            out.append(chr(c))
            i = m.end()
    return "".join(out)


def parse_int32(w):
    if not re.fullmatch(r"-?[0-9]+", w):
        raise Malformed("bad coordinate %r" % w)
    if len(w.lstrip("-").lstrip("0")) > 10:
        raise Malformed("coordinate out of range")
    v = int(w)
    if not -(1 << 31) <= v < (1 << 31):
        raise Malformed("coordinate out of range")
    return v


def parse_code(w):
    if not re.fullmatch(r"[0-9]+", w) or len(w.lstrip("0")) > 7:
        raise Malformed("bad code %r" % w)
    c = int(w)
    if c > 0x10FFFF or 0xD800 <= c <= 0xDFFF:
        raise Malformed("code %s is not a character" % w)
    return c


def parse_colour(w):
    if re.fullmatch(r"0x[0-9A-Fa-f]+", w):
        v = int(w[2:], 16)
    elif re.fullmatch(r"[0-9]+", w) and len(w.lstrip("0")) <= 10:
        v = int(w)
    else:
        raise Malformed("bad colour %r" % w)
    if v > 0xFFFFFFFF:
        raise Malformed("colour out of range")
    return v


def parse_line(line):
    """One non-blank, non-comment line to (command, arguments)."""
    cmd, sp, rest = line.partition(" ")
    if cmd in ("paste", "type"):
        field, sp2, text = rest.partition(" ")
        if not sp or not sp2:
            raise Malformed("%s needs FIELD and TEXT" % cmd)
        if field not in FIELDS:
            raise Malformed("unknown field %r" % field)
        return cmd, (field, unescape(text))
    words = line.split(" ")
    shape = {"key": 3, "click": 2, "colour": 2, "down": 4, "up": 4, "clear": 1, "state": 1}
    if cmd not in shape:
        raise Malformed("unknown command %r" % cmd)
    if len(words) != shape[cmd]:
        raise Malformed("%s takes %d words" % (cmd, shape[cmd]))
    if cmd == "key":
        if words[1] not in FIELDS:
            raise Malformed("unknown field %r" % words[1])
        return cmd, (words[1], parse_code(words[2]))
    if cmd == "click":
        if words[1] not in BUTTONS:
            raise Malformed("unknown button %r" % words[1])
        return cmd, (words[1],)
    if cmd == "colour":
        return cmd, (parse_colour(words[1]),)
    if cmd in ("down", "up"):
        if words[1] not in ("left", "right", "middle"):
            raise Malformed("unknown mouse button %r" % words[1])
        return cmd, (parse_int32(words[2]), parse_int32(words[3]))
    return cmd, ()


def run(data):
    """Run a scenario given as bytes: (stdout bytes, stderr bytes, exit status)."""
    out = []
    core = Core(out.append)
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    for number, raw in enumerate(lines, 1):
        try:
            try:
                line = raw.decode("utf-8")
            except UnicodeDecodeError:
                raise Malformed("not UTF-8")
            if line.strip(" \t") == "" or line.startswith("#"):
                continue
            cmd, args = parse_line(line)
        except Malformed as why:
            body = "".join(l + "\n" for l in out).encode("utf-8")
            return body, ("scenario: line %d: %s\n" % (number, why)).encode("utf-8"), 2
        if cmd == "paste":
            core.paste(*args)
        elif cmd == "type":
            core.type_chars(args[0], args[1], True)
        elif cmd == "key":
            core.type_chars(args[0], chr(args[1]), False)
        elif cmd == "click":
            core.click(args[0])
        elif cmd == "colour":
            core.select_colour(args[0])
        elif cmd == "down":
            core.mouse_down(*args)
        elif cmd == "up":
            core.mouse_up(*args)
        elif cmd == "clear":
            core.clear()
        else:
            core.state()
    return "".join(l + "\n" for l in out).encode("utf-8"), b"", 0


def main(argv):
    if len(argv) > 2:
        sys.stderr.write("usage: netcost_model.py [FILE]\n")
        return 2
    if len(argv) == 2:
        with open(argv[1], "rb") as f:
            data = f.read()
    else:
        data = sys.stdin.buffer.read()
    out, err, rc = run(data)
    sys.stdout.buffer.write(out)
    sys.stdout.buffer.flush()
    sys.stderr.buffer.write(err)
    return rc


if __name__ == "__main__":
    sys.exit(main(sys.argv))
