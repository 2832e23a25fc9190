#!/usr/bin/env python3
"""Writes the alignment tables alignments-en.set and alignments-it.set of the
box designer from the formulas in resources/Tundo5/alignments.md.

    python3 tools/alignments/derive_alignments.py resources/Tundo5

Only the standard library is used. The double-reflex rows come from a
numerical design recorded in alignments.md; their numbers are given here.
"""
import math
import os
import sys

INF = float("inf")


# ---- Vented box (Small 1973, eqs 22-24) ------------------------------------
def coefficients(qt, h, alpha, ql):
    """a1, a2, a3 of s^4 + a1 s^3 + a2 s^2 + a3 s + 1, s normalised to ws*sqrt(h)."""
    if ql == INF:
        return 1 / (math.sqrt(h) * qt), (alpha + 1 + h * h) / h, math.sqrt(h) / qt
    return ((ql + h * qt) / (math.sqrt(h) * ql * qt),
            (h + (alpha + 1 + h * h) * ql * qt) / (h * ql * qt),
            (h * ql + qt) / (math.sqrt(h) * ql * qt))


def alpha_from(a2, qt, h, ql):
    if ql == INF:
        return a2 * h - 1 - h * h
    return (a2 * h * ql * qt - h) / (ql * qt) - 1 - h * h


def solve_vented(a1, a2, a3, ql, guess):
    """QT, h, alpha of the box whose response is s^4 / (s^4 + a1 s^3 + a2 s^2 + a3 s + 1)."""
    qt, h = guess
    for _ in range(100):
        def f(qt_, h_):
            c = coefficients(qt_, h_, 1, ql)
            return c[0] - a1, c[2] - a3
        f0 = f(qt, h)
        e = 1e-8
        j11 = (f(qt + e, h)[0] - f0[0]) / e
        j12 = (f(qt, h + e)[0] - f0[0]) / e
        j21 = (f(qt + e, h)[1] - f0[1]) / e
        j22 = (f(qt, h + e)[1] - f0[1]) / e
        det = j11 * j22 - j12 * j21
        dq = (f0[0] * j22 - f0[1] * j12) / det
        dh = (j11 * f0[1] - j21 * f0[0]) / det
        qt, h = qt - dq, h - dh
        if abs(dq) + abs(dh) < 1e-15:
            break
    return qt, h, alpha_from(a2, qt, h, ql)


def quasi_butterworth3(qt, ql):
    """QB3: the w^6 and w^4 terms of |D(jw)|^2 vanish for the given QT."""
    def g(h):
        a1, _, a3 = coefficients(qt, h, 1, ql)
        return a1 ** 4 / 4 + 2 - 2 * a1 * a3
    lo, hi = 0.5, 3.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if (g(mid) > 0) == (g(lo) > 0):
            lo = mid
        else:
            hi = mid
    h = (lo + hi) / 2
    a1 = coefficients(qt, h, 1, ql)[0]
    return qt, h, alpha_from(a1 * a1 / 2, qt, h, ql)


def poly_mul(p, q):
    r = [0] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        for j, b in enumerate(q):
            r[i + j] += a * b
    return r


def chebyshev4(ripple_db):
    """a1, a2, a3 of the 4th-order Chebyshev high-pass, poles scaled to a product of 1."""
    n = 4
    eps = math.sqrt(10 ** (ripple_db / 10) - 1)
    v = math.asinh(1 / eps) / n
    poles = [complex(-math.sinh(v) * math.sin((2 * k - 1) * math.pi / (2 * n)),
                     math.cosh(v) * math.cos((2 * k - 1) * math.pi / (2 * n))) for k in range(1, n + 1)]
    scale = 1
    for p in poles:
        scale *= abs(p)
    poles = [p / scale ** (1 / n) for p in poles]
    poly = [1]
    for p in poles:
        poly = poly_mul(poly, [1, -p])
    b3, b2, b1 = poly[1].real, poly[2].real, poly[3].real
    return b1, b2, b3  # the high-pass reverses the low-pass prototype


def q_of_pole(angle_deg):
    return 1 / (2 * math.cos(math.radians(angle_deg)))


def vented_row(lossless, leaky):
    """1/q = 1/c1 - c2/Ql, h = c3 + c4/Ql, alpha = c5 - c6/Ql through the two designs."""
    (q0, h0, a0), (q7, h7, a7) = lossless, leaky
    return [q0, 7 * (1 / q0 - 1 / q7), h0, 7 * (h7 - h0), a0, 7 * (a0 - a7)]


def vented_rows():
    butterworth4 = (2.613125929752753, 3.414213562373095, 2.613125929752753)
    bessel4 = (105 ** 0.25, 45 / math.sqrt(105), 10 / 105 ** 0.25)
    cheb = chebyshev4(0.1)
    b6_box = poly_mul([1, 1 / q_of_pole(15), 1], [1, 1 / q_of_pole(45), 1])
    b6 = (b6_box[1], b6_box[2], b6_box[3])
    rows = [
        ("QB3 n.1", vented_row(quasi_butterworth3(0.25, INF), quasi_butterworth3(0.25, 7)), [0, 0]),
        ("QB3 n.4", vented_row(quasi_butterworth3(0.40, INF), quasi_butterworth3(0.40, 7)), [0, 0]),
        ("B4", vented_row(solve_vented(*butterworth4, INF, (0.38, 1)), solve_vented(*butterworth4, 7, (0.4, 1))), [0, 0]),
        ("C4", vented_row(solve_vented(*cheb, INF, (0.45, 0.8)), solve_vented(*cheb, 7, (0.5, 0.8))), [0, 0]),
        ("BL4", vented_row(solve_vented(*bessel4, INF, (0.32, 0.97)), solve_vented(*bessel4, 7, (0.33, 0.97))), [0, 0]),
        ("B6", vented_row(solve_vented(*b6, INF, (0.3, 1)), solve_vented(*b6, 7, (0.31, 1))), [1.0, q_of_pole(75)]),
    ]
    out = []
    for name, c, flt in rows:
        out.append((name, c + flt + [f3_vented(c, flt, INF), f3_vented(c, flt, 7)]))
    return out


def f3_vented(c, flt, ql):
    """F3/Fs of the row for a driver whose Qts equals the row's q (filter included)."""
    inv_ql = 0 if ql == INF else 1 / ql
    q = 1 / (1 / c[0] - c[1] * inv_ql)
    h = c[2] + c[3] * inv_ql
    alpha = c[4] - c[5] * inv_ql
    a1, a2, a3 = coefficients(q, h, alpha, ql)

    def level(x):  # x = f / Fs
        s = 1j * x / math.sqrt(h)
        g = s ** 4 / (s ** 4 + a1 * s ** 3 + a2 * s ** 2 + a3 * s + 1)
        if flt[0] > 0:
            sf = 1j * x / (h * flt[0])
            g *= sf * sf / (sf * sf + sf / flt[1] + 1)
        return abs(g) ** 2
    x = 0.01
    while level(x) < 0.5:
        x *= 1.001
    lo, hi = x / 1.001, x
    for _ in range(100):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if level(mid) < 0.5 else (lo, mid)
    return hi


# ---- Sealed box -------------------------------------------------------------
def sealed_rows():
    def whole(qtc, ratio, q):
        def level(x):
            s = 1j * x
            g = s * s / (s * s + s / qtc + 1)
            if ratio > 0:
                sf = s / ratio
                g *= sf * sf / (sf * sf + sf / q + 1)
            return abs(g)
        x = 0.01
        while level(x) ** 2 < 0.5:
            x *= 1.0001
        lo, hi = x / 1.0001, x
        for _ in range(100):
            mid = (lo + hi) / 2
            lo, hi = (mid, hi) if level(mid) ** 2 < 0.5 else (lo, mid)
        return [hi, 20 * math.log10(level(1.0))]
    b4 = (q_of_pole(22.5), q_of_pole(67.5))
    rows = [(0.5, 0, 0), (1 / math.sqrt(3), 0, 0), (1 / math.sqrt(2), 0, 0), (1.0, 0, 0),
            (b4[0], 1.0, b4[1]), (1 / math.sqrt(2), 1.0, 1 / math.sqrt(2))]
    return [[qtc, ratio, q] + whole(qtc, ratio, q) for qtc, ratio, q in rows]


# ---- Symmetric band-pass ------------------------------------------------------
def symmetric_rows():
    rows = []
    for q in (1 / math.sqrt(3), 1 / math.sqrt(2), 1.0):
        alpha = 1.0
        k = 1 - 1 / (2 * q * q)
        v3 = math.sqrt(k + math.sqrt(k * k + 1)) * math.sqrt(alpha)  # x - 1/x at the half-power points
        upper = (v3 + math.sqrt(v3 * v3 + 4)) / 2
        rows.append([q, alpha, 1 / upper, upper, -20 * math.log10(alpha), 0])
    return rows


# ---- Double-reflex band-pass --------------------------------------------------
# c1..c5 of Fb1 = Fs c1/Qts, Vb1 = Vas Qts^2 c2, Fb2 = Fb1 c3/Qts^c4 and
# Vb2 = Vas (Fb2/Fs)^c5, found by a numerical design on the double-reflex
# circuit with leakage Q 7 for drivers of Qts 0.25 to 0.6 at once (see
# alignments.md): a band of 1, 1.5 and 2 octaves, its ripple at most about
# 0.5 dB, its centre at 0.95, 0.756 and 0.62 times Fs/Qts.
DR_ROWS = [
    [0.6533, 7.5268, 1.6791, -0.0578, -0.4811],
    [0.3913, 7.9792, 2.1876, 0.011, -1.3971],
    [0.2583, 15.111, 2.9051, -0.073, -1.7673],
]


def double_reflex_rows():
    return [list(row) for row in DR_ROWS]


NAMES = {
    "en": {
        0: ["Critically damped (Qtc 0.5)", "Bessel (Qtc 0.577)", "Butterworth (Qtc 0.707)", "Chebyshev (Qtc 1.0)",
            "Butterworth 4th order with filter", "Linkwitz-Riley 4th order with filter"],
        2: ["Bessel (q = 0.577)", "Butterworth (q = 0.707)", "Chebyshev (q = 1)"],
        3: ["Narrow band (1 octave)", "Medium band (1.5 octaves)", "Wide band (2 octaves)"],
    },
    "it": {
        0: ["Smorzamento critico (Qtc 0,5)", "Bessel (Qtc 0,577)", "Butterworth (Qtc 0,707)", "Chebyshev (Qtc 1,0)",
            "Butterworth 4° ordine con filtro", "Linkwitz-Riley 4° ordine con filtro"],
        2: ["Bessel (q = 0,577)", "Butterworth (q = 0,707)", "Chebyshev (q = 1)"],
        3: ["Banda stretta (1 ottava)", "Banda media (1,5 ottave)", "Banda larga (2 ottave)"],
    },
}


def number(v):
    text = "%.6g" % v
    return "0" if text in ("-0", "0") else text


def write(folder):
    sealed, vented, symmetric, dr = sealed_rows(), vented_rows(), symmetric_rows(), double_reflex_rows()
    for lang in ("en", "it"):
        lines = ["3"]
        blocks = [
            list(zip(NAMES[lang][0], sealed)),
            [(name, values) for name, values in vented],
            list(zip(NAMES[lang][2], symmetric)),
            list(zip(NAMES[lang][3], dr)),
        ]
        for block in blocks:
            lines.append(str(len(block)))
            for name, values in block:
                lines.append(",".join(['"%s"' % name] + [number(v) for v in values]))
            lines.append("0")
        with open(os.path.join(folder, "alignments-%s.set" % lang), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else ".")
