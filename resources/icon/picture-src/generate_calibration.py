#!/usr/bin/env python3
"""Writes the SVG sources of the calibration wizard's pictures and of the
service check's PASS and FAIL marks (see generate.py for the conventions:
"<name>.svg" becomes "<name>.png", a folder "<name>.frames" of numbered
frames with a "delay" file becomes "<name>.gif"; a file "once" in the folder
makes the animation play once instead of looping).

Run it after changing a drawing:  python3 generate_calibration.py
"""
import math
import os
import shutil

from generate import FONT, HERE, PURPLE, svg, write

LIGHT = "#eadcea"
GREY = "#c8c8c8"
DARK = "#4a4a4a"
GREEN = "#3aa76d"
RED = "#d64545"


def animation(name, frames, delay, once=False):
    folder = os.path.join(HERE, name + ".frames")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for i, frame in enumerate(frames):
        with open(os.path.join(folder, f"{i:02d}.svg"), "w", encoding="utf-8") as f:
            f.write(frame)
    with open(os.path.join(folder, "delay"), "w") as f:
        f.write(f"{delay}\n")
    if once:
        with open(os.path.join(folder, "once"), "w") as f:
            f.write("played once, then it stays on its last frame\n")


# ---------------------------------------------------------------------------
# Step bar, 48 x 359: six nodes (steps 1 to 5 and done) on a vertical line.

NODES = [30 + i * 60 for i in range(6)]
BAR_FRAMES = 20


def step_bar(done_nodes, fill_to, current):
    """done_nodes: nodes drawn purple; fill_to: y the purple line reaches."""
    body = f'<rect width="48" height="359" fill="#ffffff"/>'
    body += f'<line x1="24" y1="{NODES[0]}" x2="24" y2="{NODES[-1]}" stroke="{GREY}" stroke-width="3"/>'
    body += (f'<line x1="24" y1="{NODES[0]}" x2="24" y2="{fill_to:.1f}" stroke="{PURPLE}" '
             f'stroke-width="3"/>')
    for i, y in enumerate(NODES):
        on = i in done_nodes
        r = 13 if i == current else 11
        body += (f'<circle cx="24" cy="{y}" r="{r}" fill="{PURPLE if on else "#ffffff"}" '
                 f'stroke="{PURPLE if on else GREY}" stroke-width="2"/>')
        label = str(i + 1) if i < 5 else "\u2713"
        body += (f'<text x="24" y="{y + 5}" font-family="{FONT}" font-size="13" font-weight="bold" '
                 f'text-anchor="middle" fill="{"#ffffff" if on else GREY}">{label}</text>')
    return svg(48, 359, body)


def step_bar_frames(step):
    """Animation of reaching node `step` (0-based) from the one before."""
    frames = []
    start = NODES[step - 1] if step > 0 else NODES[0]
    for k in range(BAR_FRAMES):
        t = (k + 1) / BAR_FRAMES
        y = start + (NODES[step] - start) * t
        done = set(range(step)) | ({step} if k == BAR_FRAMES - 1 else set())
        frames.append(step_bar(done, y, step if k == BAR_FRAMES - 1 else -1))
    return frames


# ---------------------------------------------------------------------------
# Illustrations, 486 x 236: the turntable seen from the front.

def turntable(angle=0.0, extra=""):
    body = '<rect width="486" height="236" fill="#ffffff"/>'
    body += f'<rect x="113" y="178" width="260" height="30" rx="6" fill="{GREY}"/>'
    body += f'<ellipse cx="243" cy="176" rx="130" ry="28" fill="#f2f2f2" stroke="{DARK}" stroke-width="2"/>'
    # A mark on the rim shows the table turning.
    a = math.radians(angle)
    body += (f'<circle cx="{243 + 118 * math.cos(a):.1f}" cy="{176 + 24 * math.sin(a):.1f}" r="5" '
             f'fill="{PURPLE}"/>')
    return body + extra


def box(x, y, w, h, color=PURPLE):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w}" height="{h}" rx="4" fill="{color}" fill-opacity="0.85"/>'


def arrow_up(x, y):
    return (f'<path d="M{x} {y} V{y - 40} M{x - 10} {y - 30} L{x} {y - 40} L{x + 10} {y - 30}" fill="none" '
            f'stroke="{PURPLE}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')


def chessboard(x, y, square, cols=8, rows=11, extra_attr=""):
    cells = f'<rect x="{x}" y="{y}" width="{cols * square}" height="{rows * square}" fill="#ffffff" stroke="{DARK}"/>'
    for r in range(rows):
        for c in range(cols):
            if (r + c) % 2 == 0:
                cells += f'<rect x="{x + c * square:.1f}" y="{y + r * square:.1f}" width="{square}" height="{square}" fill="#222222"/>'
    return f'<g {extra_attr}>{cells}</g>'


def illustration_clear(k, n):
    t = k / n
    lift = 50 * t
    body = turntable(0, box(213, 120 - lift, 60, 50) + arrow_up(320, 150 - lift / 2))
    return svg(486, 236, body)


def illustration_homing(k, n):
    body = turntable(360 * k / n)
    body += (f'<path d="M340 96 A80 30 0 0 1 390 130" fill="none" stroke="{PURPLE}" stroke-width="4" '
             f'stroke-linecap="round"/><path d="M382 118 L390 130 L376 132" fill="none" stroke="{PURPLE}" '
             f'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(486, 236, body)


def illustration_board(k, n):
    drop = 40 * (1 - min(1.0, 1.5 * k / n))
    board = f'<rect x="173" y="{18 - drop:.1f}" width="140" height="150" fill="#e6e6e6" stroke="{DARK}"/>'
    board += chessboard(203, 30 - drop, 10)
    return svg(486, 236, turntable(0, board))


def illustration_done(k, n):
    s = 1 + 0.08 * math.sin(2 * math.pi * k / n)
    body = '<rect width="486" height="236" fill="#ffffff"/>'
    body += (f'<g transform="translate(243 118) scale({s:.3f})"><circle r="70" fill="{GREEN}"/>'
             f'<path d="M-32 2 L-8 26 L36 -22" fill="none" stroke="#ffffff" stroke-width="14" '
             f'stroke-linecap="round" stroke-linejoin="round"/></g>')
    return svg(486, 236, body)


def illustration_fail(k, n):
    s = 1 + 0.08 * math.sin(2 * math.pi * k / n)
    body = '<rect width="486" height="236" fill="#ffffff"/>'
    body += (f'<g transform="translate(243 118) scale({s:.3f})"><circle r="70" fill="{RED}"/>'
             f'<path d="M-28 -28 L28 28 M28 -28 L-28 28" fill="none" stroke="#ffffff" stroke-width="14" '
             f'stroke-linecap="round"/></g>')
    return svg(486, 236, body)


# ---------------------------------------------------------------------------
# Panel hint, 119 x 66: a finger taps the printer's panel.

def panel_hint(press):
    body = f'<rect x="4" y="8" width="80" height="50" rx="6" fill="{DARK}"/>'
    body += f'<rect x="10" y="14" width="68" height="38" rx="3" fill="#9fd3f0"/>'
    body += f'<circle cx="44" cy="33" r="{6 + 10 * press:.1f}" fill="{PURPLE}" fill-opacity="{0.6 * press:.2f}"/>'
    fx = 96 - 40 * press
    body += (f'<path d="M{fx + 40:.1f} 60 L{fx:.1f} 36" fill="none" stroke="{PURPLE}" stroke-width="9" '
             f'stroke-linecap="round"/>')
    return svg(119, 66, body)


def loading(k, n):
    body = '<rect width="157" height="211" fill="#ffffff"/>'
    for i in range(10):
        a = 2 * math.pi * i / 10 - math.pi / 2
        age = (k - i * n / 10) % n / n
        color = PURPLE if age < 0.12 else LIGHT
        body += f'<circle cx="{78.5 + 30 * math.cos(a):.2f}" cy="{105.5 + 30 * math.sin(a):.2f}" r="5" fill="{color}"/>'
    return svg(157, 211, body)


def reference():
    body = '<rect width="158" height="211" fill="#f7f7f7"/>'
    body += f'<rect x="20" y="14" width="118" height="170" fill="#ffffff" stroke="{GREY}"/>'
    body += chessboard(34, 30, 11.25)
    body += f'<ellipse cx="79" cy="196" rx="66" ry="10" fill="{GREY}"/>'
    return svg(158, 211, body)


def cancel_button(color, ring):
    return svg(21, 21, f'<circle cx="10.5" cy="10.5" r="9.5" fill="{ring}"/>'
                       f'<path d="M7 7 L14 14 M14 7 L7 14" stroke="{color}" stroke-width="2" '
                       f'stroke-linecap="round"/>')


def mark(color, path):
    return svg(64, 64, f'<circle cx="32" cy="32" r="30" fill="{color}"/>'
                       f'<path d="{path}" fill="none" stroke="#ffffff" stroke-width="7" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>')


def main():
    write("step-01.svg", step_bar({0}, NODES[0], 0))
    for i, name in enumerate(["step-01", "step-02", "step-03", "step-04", "step-05", "step-done"]):
        animation(name, step_bar_frames(i), 9, once=True)
    n = 16
    for name, draw in [("ic-diagram-step-01", illustration_clear), ("ic-diagram-step-02", illustration_homing),
                       ("ic-diagram-step-03", illustration_board), ("ic-diagram-step-done", illustration_done),
                       ("ic-diagram-step-fail", illustration_fail)]:
        animation(name, [draw(k, n) for k in range(n)], 10)
        write(name + "_stop.svg", draw(0, n))
    presses = [0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 0.7, 0.4, 0.2, 0.0]
    animation("ic-go-to-panel", [panel_hint(p) for p in presses], 12, once=True)
    write("ic-go-to-panel_stop.svg", panel_hint(0.0))
    animation("calibration_preview_loading", [loading(k, 10) for k in range(10)], 8)
    write("ic-calibration-reference.svg", reference())
    write("ic-progress-bg.svg", svg(340, 22, f'<rect width="340" height="22" rx="4" fill="#e4e4e4"/>'))
    write("progress-bar-fill-all.svg", svg(340, 22, f'<rect width="340" height="22" rx="4" fill="{PURPLE}"/>'))
    write("btn-progress-cancel-normal.svg", cancel_button("#ffffff", "#9c9c9c"))
    write("btn-progress-cancel-hover.svg", cancel_button("#ffffff", "#a14ba0"))
    write("btn-progress-cancel-pressed.svg", cancel_button("#ffffff", "#741d73"))
    write("PASS.svg", mark(GREEN, "M18 33 L28 43 L46 22"))
    write("FAIL.svg", mark(RED, "M21 21 L43 43 M43 21 L21 43"))


if __name__ == "__main__":
    main()
