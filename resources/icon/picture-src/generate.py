#!/usr/bin/env python3
"""Writes the SVG sources of every picture under ":/icon/picture/".

The SVG files next to this script are the sources the build renders to PNG
(rsvg-convert) and, for the animations, assembles to GIF (ImageMagick).
They are generated from the drawing code below so that the whole set keeps
one look: purple glyphs on light ground, white glyphs on the hover
(#a14ba0) and pressed (#741d73) plates, grey glyphs when disabled.

Run it after changing a drawing:  python3 generate.py
Output names are the exact resource names with ".png"/".gif" replaced by
".svg" (animations: a folder "<name>.frames" holding numbered frames and a
file "delay" with the frame delay in hundredths of a second).

A picture whose resource name ends in "@2x" is loaded by Qt with a device
pixel ratio of 2, so its pixel size is twice the size it is drawn at.
"""
import math
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))

PURPLE = "#884487"
HOVER = "#a14ba0"
PRESSED = "#741d73"
DISABLED = "#bdbdbd"
WHITE = "#ffffff"
INK = "#4a4a4a"
FONT = "Roboto, sans-serif"


def svg(w, h, body, view=None, px=None):
    """An SVG document; `view` is the drawing's coordinate box, `px` the pixel size."""
    vw, vh = view if view else (w, h)
    pw, ph = px if px else (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" '
            f'viewBox="0 0 {vw} {vh}">\n{body}\n</svg>\n')


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write(text)


def stroke(d, color, width=2.2, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def fill(d, color, opacity=1.0):
    return f'<path d="{d}" fill="{color}" fill-opacity="{opacity}"/>'


# ---------------------------------------------------------------------------
# 48 x 48 tool glyphs (toolbar, tool shelf, view menu, slice panel)

def g_save(c):
    return (stroke("M24 12 V29", c) + stroke("M17 22.5 L24 29.5 L31 22.5", c)
            + stroke("M13 28 V35 H35 V28", c))


def g_open(c):
    return (stroke("M12 16 H21 L24 19 H36 V34 H12 Z", c)
            + stroke("M12 23 H36", c))


def g_scan(c):
    return ('<ellipse cx="24" cy="32" rx="12" ry="4" fill="none" '
            f'stroke="{c}" stroke-width="2.2"/>'
            + stroke("M19.5 30.5 V20 L24 17.5 L28.5 20 V30.5", c, 2)
            + stroke("M19.5 20 L24 22.5 L28.5 20 M24 22.5 V31", c, 1.6)
            + stroke("M12.5 18 A12 7 0 0 1 33 13.5", c, 2)
            + stroke("M29.5 11.5 L33.5 13.5 L31 17", c, 2))


def g_undo(c):
    return stroke("M16 20 H28 A7 7 0 0 1 28 34 H19", c) + stroke("M21 14.5 L15.5 20 L21 25.5", c)


def g_redo(c):
    return f'<g transform="translate(48,0) scale(-1,1)">{g_undo(c)}</g>'


CUBE_F = "M13 20 H29 V36 H13 Z"
CUBE_TOP = "M13 20 L20 13 H36 L29 20 Z"
CUBE_RIGHT = "M29 20 L36 13 V29 L29 36 Z"
CUBE_BACK = "M20 13 H36 V29 H20 Z"
CUBE_BOTTOM = "M13 36 L20 29 H36 L29 36 Z"
CUBE_LEFT = "M13 20 L20 13 V29 L13 36 Z"


def cube(c, face=None, hidden_face=False):
    out = ""
    if face:
        out += fill(face, c, 0.55)
    out += stroke("M20 13 V29 M20 29 L13 36 M20 29 H36", c, 1.4, 'stroke-dasharray="2 2.2"')
    out += stroke(CUBE_F, c, 2) + stroke("M13 20 L20 13 H36 L29 20", c, 2) + stroke("M36 13 V29 L29 36", c, 2)
    return out


def g_slice(c):
    return (stroke(CUBE_F, c, 2) + stroke("M13 20 L20 13 H36 L29 20", c, 2)
            + stroke("M36 13 V29 L29 36", c, 2)
            + stroke("M8 31 L40 17", c, 2.4, 'stroke-dasharray="4 2.5"'))


def g_palette(c):
    return (stroke("M24 11 C15.5 11 11 17.5 11 24 C11 31 16.5 37 23.5 37 "
                   "C26.5 37 27 34.5 25.5 32.5 C24 30.5 25 28 28 28 H31 "
                   "C34.5 28 37 25.5 37 22 C37 15.5 31 11 24 11 Z", c)
            + f'<circle cx="18" cy="20" r="2.2" fill="{c}"/>'
            + f'<circle cx="24.5" cy="17" r="2.2" fill="{c}"/>'
            + f'<circle cx="31" cy="20.5" r="2.2" fill="{c}"/>'
            + f'<circle cx="17.5" cy="27.5" r="2.2" fill="{c}"/>')


def g_view(c):
    return (stroke("M10 24 Q24 11 38 24 Q24 37 10 24 Z", c)
            + f'<circle cx="24" cy="24" r="4.6" fill="none" stroke="{c}" stroke-width="2.2"/>'
            + f'<circle cx="24" cy="24" r="1.6" fill="{c}"/>')


def g_info(c):
    return (f'<circle cx="24" cy="24" r="12.5" fill="none" stroke="{c}" stroke-width="2.2"/>'
            + f'<circle cx="24" cy="18" r="1.7" fill="{c}"/>'
            + stroke("M24 22.5 V31", c, 2.6))


def g_texture_shown(c):
    # A sphere wearing a checker pattern: the model is drawn with its colours.
    return (f'<clipPath id="ball"><circle cx="24" cy="24" r="12"/></clipPath>'
            f'<g clip-path="url(#ball)">'
            + fill("M12 12 H24 V24 H12 Z", c, 0.6) + fill("M24 24 H36 V36 H24 Z", c, 0.6)
            + '</g>'
            + f'<circle cx="24" cy="24" r="12" fill="none" stroke="{c}" stroke-width="2.2"/>'
            + stroke("M12 24 H36 M24 12 V36", c, 1.4))


def g_texture_hidden(c):
    # The same sphere in one colour, shaded: the model is drawn without colours.
    return (f'<circle cx="24" cy="24" r="12" fill="{c}" fill-opacity="0.25" stroke="{c}" stroke-width="2.2"/>'
            + fill("M24 36 A12 12 0 0 0 36 24 A10 12 0 0 1 24 36 Z", c, 0.6)
            + f'<circle cx="19.5" cy="19" r="3" fill="{c}" fill-opacity="0.5"/>')


def g_reset_view(c):
    return (stroke("M34.5 17 A12 12 0 1 0 36 27", c)
            + stroke("M35.5 10.5 L35 17.5 L28 17", c)
            + stroke("M19 22 L24 19 L29 22 V28 L24 31 L19 28 Z M19 22 L24 25 L29 22 M24 25 V31", c, 1.6))


def g_invert(c):
    return (stroke("M9 24 H39", c, 1.6, 'stroke-dasharray="3 2.4"')
            + stroke("M18 34 V13 M13 18 L18 13 L23 18", c)
            + stroke("M30 14 V35 M25 30 L30 35 L35 30", c))


def g_delete(c):
    return (stroke("M13 16 H35", c) + stroke("M20.5 16 V12.5 H27.5 V16", c)
            + stroke("M16 16 L18 36 H30 L32 16", c)
            + stroke("M21.5 21 L22 31 M26.5 21 L26 31", c, 1.8))


def button48(base, glyph, normal, hover, pressed, disable=None):
    """Writes the states of one 48 x 48 picture button."""
    write(normal, svg(48, 48, glyph(PURPLE)))
    plate = '<rect x="2.5" y="2.5" width="43" height="43" rx="6" fill="{}"/>'
    if hover:
        write(hover, svg(48, 48, plate.format(HOVER) + glyph(WHITE)))
    if pressed:
        write(pressed, svg(48, 48, plate.format(PRESSED) + glyph(WHITE)))
    if disable:
        write(disable, svg(48, 48, glyph(DISABLED)))


def tool_buttons():
    button48("save", g_save, "btn-save.svg", "btn-save-hover.svg", "btn-save_press.svg", "btn-save-disable.svg")
    button48("open", g_open, "btn-open.svg", "btn-open-hover.svg", "btn-open_press.svg", "btn-open-disable.svg")
    button48("scan", g_scan, "btn-scan.svg", "btn-scan-hover.svg", "btn-scan_press.svg", "btn-scan-disable.svg")
    button48("undo", g_undo, "btn-undo.svg", "btn-undo-hover.svg", "btn-undo-pressed.svg", "btn-undo-disable.svg")
    button48("redo", g_redo, "btn-redo.svg", "btn-redo-hover.svg", "btn-redo-pressed.svg", "btn-redo-disable.svg")
    button48("slice", g_slice, "btn-slice.svg", "btn-slice-hover.svg", "btn-slice-pressed.svg", "btn-slice-disable.svg")
    button48("palette", g_palette, "btn-color-panel.svg", "btn-color-panel-hover.svg",
             "btn-color-panel-pressed.svg", "btn-color-panel-disable.svg")
    button48("view", g_view, "btn-view.svg", "btn-view-hover.svg", "btn-view_press.svg", "btn-view-disable.svg")
    button48("info", g_info, "btn-model-info.svg", "btn-model-info-hover.svg", "btn-model-info_press.svg",
             "btn-model-info-disable.svg")
    button48("tex-off", g_texture_shown, "btn-texture-off.svg", "btn-texture-off-hover.svg", "btn-texture-off_press.svg",
             "btn-texture-disable.svg")
    # "on" is also the disabled look of the switch, so its normal state is drawn in grey.
    write("btn-texture-on.svg", svg(48, 48, g_texture_hidden(DISABLED)))
    plate = '<rect x="2.5" y="2.5" width="43" height="43" rx="6" fill="{}"/>'
    write("btn-texture-on-hover.svg", svg(48, 48, plate.format(HOVER) + g_texture_hidden(WHITE)))
    write("btn-texture-on_press.svg", svg(48, 48, plate.format(PRESSED) + g_texture_hidden(WHITE)))
    faces = {"left": CUBE_LEFT, "right": CUBE_RIGHT, "top": CUBE_TOP,
             "bottom": CUBE_BOTTOM, "front": CUBE_F, "back": CUBE_BACK}
    for side, face in faces.items():
        button48(side, lambda c, f=face: cube(c, f), f"btn-{side}-view.svg",
                 f"btn-{side}-view-hover.svg", f"btn-{side}-view_press.svg")
    button48("reset", g_reset_view, "btn-reset-view.svg", "btn-reset-view-hover.svg", "btn-reset-view_press.svg")
    button48("invert", g_invert, "btn-invert.svg", "btn-invert-hover.svg", "btn-invert-pressed.svg",
             "btn-invert-disable.svg")
    button48("delete", g_delete, "btn-delete.svg", "btn-delete-hover.svg", "btn-delete-pressed.svg",
             "btn-delete-disable.svg")


# ---------------------------------------------------------------------------
# Camera preview buttons: 36 x 36, drawn as border images (stretched)

def g_crop(c):
    return (stroke("M9 14 V9 H14 M22 9 H27 V14 M27 22 V27 H22 M14 27 H9 V22", c, 2)
            + stroke("M13.5 13.5 H22.5 V22.5 H13.5 Z", c, 1.3, 'stroke-dasharray="2 1.6"'))


def g_camera_setting(c):
    gear = ""
    for i in range(8):
        a = i * math.pi / 4
        gear += stroke(f"M{25 + 4.2 * math.cos(a):.2f} {24 + 4.2 * math.sin(a):.2f} "
                       f"L{25 + 6.3 * math.cos(a):.2f} {24 + 6.3 * math.sin(a):.2f}", c, 1.8)
    return (stroke("M7 13 H12 L14 10 H20 L22 13 H25 V17 M18 26 H7 Z", c, 1.8)
            + f'<circle cx="15" cy="19" r="3.8" fill="none" stroke="{c}" stroke-width="1.8"/>'
            + gear + f'<circle cx="25" cy="24" r="3.6" fill="none" stroke="{c}" stroke-width="1.8"/>')


def camera_buttons():
    states = {"normal": ("#ffffff", "#cfcfcf", PURPLE), "hover": (HOVER, HOVER, WHITE),
              "pressed": (PRESSED, PRESSED, WHITE), "disable": ("#ececec", "#d6d6d6", "#b0b0b0")}
    for base, glyph in (("btn-preview-range", g_crop), ("btn-camera-setting", g_camera_setting)):
        for state, (bg, border, c) in states.items():
            body = (f'<rect x="0.75" y="0.75" width="34.5" height="34.5" rx="5" fill="{bg}" '
                    f'fill-opacity="0.94" stroke="{border}" stroke-width="1"/>' + glyph(c))
            write(f"{base}-{state}.svg", svg(36, 36, body, px=(72, 72)))


# ---------------------------------------------------------------------------
# SCAN button: border image behind the right-aligned word "SCAN"

def scan_start_buttons():
    def draw(w, bg, border, c):
        body = (f'<rect x="0.75" y="0.75" width="{w - 1.5}" height="34.5" rx="4" fill="{bg}" '
                f'stroke="{border}" stroke-width="1.5"/>'
                f'<g transform="translate(4,2) scale(0.66)">{g_scan(c)}</g>')
        return svg(w, 36, body, px=(2 * w, 72))
    for w, names in ((124, ("btn-scan-normal", "btn-scanStart-hover", "btn-scanStart-pressed", "btn-scanStart-disable")),
                     (205, ("btn-scan-long-normal", "btn-scan-long-hover", "btn-scan-long-pressed",
                            "btn-scan-long-disable"))):
        write(names[0] + ".svg", draw(w, "#ffffff", PURPLE, PURPLE))
        write(names[1] + ".svg", draw(w, "#f5ebf5", HOVER, HOVER))
        write(names[2] + ".svg", draw(w, PRESSED, PRESSED, "#c8c8c8"))
        write(names[3] + ".svg", draw(w, "#ffffff", DISABLED, DISABLED))


# ---------------------------------------------------------------------------
# Small glyphs, panels and backgrounds

def small_pictures():
    # Expand arrow of the left column's section headers (white on grey).
    write("btn-expand-sub-menu@2x.svg", svg(15, 10, stroke("M3 3 L7.5 7.5 L12 3", WHITE, 1.8), px=(30, 20)))

    def sun(cx, cy, r, ray, c, w):
        out = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c}"/>'
        for i in range(8):
            a = i * math.pi / 4
            out += stroke(f"M{cx + (r + 1.5) * math.cos(a):.2f} {cy + (r + 1.5) * math.sin(a):.2f} "
                          f"L{cx + (r + 1.5 + ray) * math.cos(a):.2f} {cy + (r + 1.5 + ray) * math.sin(a):.2f}", c, w)
        return out
    write("ic-env-min-disable@2x.svg", svg(14, 22, sun(7, 14, 2.4, 1.8, "#a9a9a9", 1.1), px=(28, 44)))
    write("ic-env-max-disable@2x.svg", svg(24, 27, sun(12, 15, 4.6, 3.6, "#a9a9a9", 1.6), px=(48, 54)))

    def bulb(c, s=1.0):
        return (f'<g transform="scale({s})">'
                + stroke("M7.2 12.5 C5 11 4 9 4 7.2 A6 6 0 0 1 16 7.2 C16 9 15 11 12.8 12.5 V14.5 H7.2 Z", c, 1.5)
                + stroke("M7.8 16.8 H12.2 M8.6 18.8 H11.4", c, 1.5) + '</g>')
    write("ic-hint@2x.svg", svg(20, 20, bulb(PURPLE), px=(40, 40)))
    write("ic-hint.svg", svg(20, 20, bulb(WHITE)))
    write("ic-hint-bg.svg", svg(440, 76, '<rect width="440" height="76" rx="6" fill="#2f2f2f" fill-opacity="0.86"/>'
                                 f'<rect width="5" height="76" rx="2" fill="{HOVER}"/>'))

    def panel(w, h, band, px):
        return svg(w, h, f'<rect width="{w}" height="{h}" fill="#ffffff"/>'
                         f'<rect width="{w}" height="{band}" fill="{PURPLE}"/>'
                         f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" fill="none" stroke="#c4c4c4"/>', px=px)
    write("message-box-bg@2x.svg", panel(398, 198, 36, (796, 396)))
    write("setting-panel-bg@2x.svg", panel(524, 282, 36, (1048, 564)))

    write("progress-bar-fill-all@2x.svg", svg(508, 35,
          '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
          f'<stop offset="0" stop-color="{HOVER}"/><stop offset="1" stop-color="{PRESSED}"/></linearGradient></defs>'
          '<rect width="508" height="35" rx="4" fill="url(#g)"/>', px=(1016, 70)))
    write("ic-fill-begin-01-grey.svg", svg(4, 35, '<path d="M4 0 H4 A4 4 0 0 0 0 4 V31 A4 4 0 0 0 4 35 Z" fill="#757575"/>', px=(8, 70)))
    write("ic-fill-end-02-grey.svg", svg(4, 35, '<path d="M0 0 A4 4 0 0 1 4 4 V31 A4 4 0 0 1 0 35 Z" fill="#757575"/>', px=(8, 70)))
    write("btn-progress-cancel-normal@2x.svg", svg(27, 27,
          f'<circle cx="13.5" cy="13.5" r="11.5" fill="#ffffff" fill-opacity="0.18" stroke="{WHITE}" stroke-width="1.8"/>'
          + stroke("M9.5 9.5 L17.5 17.5 M17.5 9.5 L9.5 17.5", WHITE, 2.2), px=(54, 54)))

    write("tool-bar-bg@2x.svg", svg(2560, 49,
          '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
          '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#f1f1f1"/></linearGradient></defs>'
          '<rect width="2560" height="49" fill="url(#g)"/><rect y="48" width="2560" height="1" fill="#d0d0d0"/>',
          px=(5120, 98)))

    def shelf(h, rows):
        seps = "".join(f'<rect x="6" y="{49 * i + 0.5}" width="38" height="1" fill="#e2e2e2"/>' for i in range(1, rows))
        return svg(50, h, f'<rect x="0.5" y="0.5" width="49" height="{h - 1}" rx="4" fill="#ffffff" '
                          f'stroke="#c9c9c9"/>' + seps, px=(100, 2 * h))
    write("tool-shelf-bg1@2x.svg", shelf(149, 3))
    write("view-sub-menu-bg@2x.svg", shelf(344, 7))

    write("ic-info.svg", svg(32, 32, f'<circle cx="16" cy="16" r="15" fill="{PURPLE}"/>'
                                     f'<circle cx="16" cy="9.5" r="2" fill="#ffffff"/>'
                                     + stroke("M16 14.5 V24", WHITE, 3)))

    def person(cx, cy, s, c):
        return (f'<circle cx="{cx}" cy="{cy - 4 * s}" r="{4.2 * s}" fill="{c}"/>'
                f'<path d="M{cx - 8 * s} {cy + 9 * s} C{cx - 8 * s} {cy + 2 * s} {cx - 4.5 * s} {cy + 1.5 * s} '
                f'{cx} {cy + 1.5 * s} C{cx + 4.5 * s} {cy + 1.5 * s} {cx + 8 * s} {cy + 2 * s} {cx + 8 * s} {cy + 9 * s} Z" fill="{c}"/>')
    write("ic-user-logout-thumbnail-large.svg", svg(62, 62,
          '<clipPath id="c"><circle cx="31" cy="31" r="30"/></clipPath>'
          '<circle cx="31" cy="31" r="30" fill="#d9d9d9"/>'
          f'<g clip-path="url(#c)">{person(31, 31, 2.3, "#ffffff")}</g>'))
    write("Logout thumbnail_transparent.svg", svg(28, 28,
          '<clipPath id="c"><circle cx="14" cy="14" r="12.6"/></clipPath>'
          '<circle cx="14" cy="14" r="13" fill="#ffffff" fill-opacity="0.16" stroke="#ffffff" stroke-width="1.2"/>'
          f'<g clip-path="url(#c)">{person(14, 15, 1.0, "#ffffff")}</g>', px=(56, 56)))
    write("btn-user-info.svg", svg(14, 14, stroke("M3.5 5.5 L7 9 L10.5 5.5", WHITE, 1.6)))
    write("user-info-bg.svg", svg(260, 126,
          '<path d="M1 10.5 H231 L238 4 L245 10.5 H259 V125 H1 Z" fill="#ffffff" stroke="#c9c9c9"/>'))

    write("btn-indicator.svg", svg(20, 20, f'<circle cx="10" cy="10" r="8" fill="#ffffff" stroke="{PURPLE}" stroke-width="2"/>'
                                           f'<circle cx="10" cy="10" r="3.2" fill="{PURPLE}"/>'))

    def dialog_button(top, bottom):
        return svg(240, 40, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                            '</linearGradient></defs><rect width="240" height="40" fill="url(#g)"/>')
    write("btn-dialog-hover.svg", dialog_button("#fbf5fb", "#eedbee"))
    write("btn-dialog-pressed.svg", dialog_button(HOVER, PRESSED))

    write("ic-minus.svg", svg(24, 24, f'<circle cx="12" cy="12" r="11" fill="none" stroke="{PURPLE}" stroke-width="2"/>'
                                      + stroke("M7 12 H17", PURPLE, 3)))
    write("ic-plus.svg", svg(24, 24, f'<circle cx="12" cy="12" r="11" fill="none" stroke="{PURPLE}" stroke-width="2"/>'
                                     + stroke("M7 12 H17 M12 7 V17", PURPLE, 3)))

    write("btn-close.svg", svg(24, 24, '<circle cx="12" cy="12" r="11" fill="#3a3a3a" fill-opacity="0.75" '
                                       'stroke="#ffffff" stroke-width="1.2"/>'
                                       + stroke("M8 8 L16 16 M16 8 L8 16", WHITE, 2), px=(48, 48)))
    x = stroke("M6.5 6.5 L13.5 13.5 M13.5 6.5 L6.5 13.5", WHITE, 1.8)
    write("btn-close-window.svg", svg(20, 20, x, px=(40, 40)))
    write("btn-close-window-hover.svg", svg(20, 20, f'<circle cx="10" cy="10" r="10" fill="{HOVER}"/>' + x, px=(40, 40)))
    write("btn-close-window-pressed.svg", svg(20, 20, f'<circle cx="10" cy="10" r="10" fill="{PRESSED}"/>' + x, px=(40, 40)))

    write("btn-dropdown.svg", svg(23, 26, '<rect width="23" height="26" fill="#ffffff"/>'
                                          + stroke("M7 11 L11.5 15.5 L16 11", PURPLE, 1.8)))
    write("ic-eroor@2x.svg", svg(26, 26, '<circle cx="13" cy="13" r="12" fill="#d9473a"/>'
                                         + stroke("M13 7 V15", WHITE, 2.6)
                                         + '<circle cx="13" cy="19.2" r="1.6" fill="#ffffff"/>', px=(52, 52)))

    write("ic_slice_cursor.svg", svg(32, 32,
          '<path d="M1 1 L15 7.5 L12.5 10 L10 12.5 L7.5 15 Z" fill="#ffffff" stroke="#333333" stroke-width="1.2" '
          'stroke-linejoin="round"/>'
          f'<path d="M12.5 10 L24 21.5 L21.5 24 L10 12.5 Z" fill="{PURPLE}" stroke="#333333" stroke-width="1" '
          'stroke-linejoin="round"/>'))


# ---------------------------------------------------------------------------
# Logos and the start picture

def logo_mark(cx, cy, r):
    """The application mark: a turntable seen from the side, an object on it
    and the scan arc around it."""
    s = r / 30.0
    return (f'<g transform="translate({cx},{cy}) scale({s})">'
            f'<circle r="30" fill="{PURPLE}"/>'
            '<ellipse cy="13" rx="19" ry="5.5" fill="none" stroke="#ffffff" stroke-width="3"/>'
            '<path d="M-8 11 V-5 L0 -10 L8 -5 V11" fill="#ffffff" fill-opacity="0.9"/>'
            f'<path d="M-8 -5 L0 0 L8 -5 M0 0 V12" stroke="{PURPLE}" stroke-width="1.6" fill="none"/>'
            '<path d="M-21 -8 A22 14 0 0 1 17 -16" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M12 -19.5 L18.5 -16 L14.5 -10.5" fill="none" stroke="#ffffff" stroke-width="3" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '</g>')


def logos():
    write("ic-about-logo.svg", svg(296, 69,
          logo_mark(34, 34.5, 30)
          + f'<text x="76" y="36" font-family="{FONT}" font-size="30" font-weight="500" fill="{PURPLE}">Velasca Color</text>'
          + f'<text x="77" y="57" font-family="{FONT}" font-size="13" fill="#6b6b6b">3D scanner module software</text>'))
    write("ic-velasca-color-logo.svg", svg(95, 90,
          logo_mark(47.5, 34, 30)
          + f'<text x="47.5" y="82" text-anchor="middle" font-family="{FONT}" font-size="14" font-weight="500" '
            f'fill="{PURPLE}">Velasca Color</text>', px=(190, 180)))
    write("ic_start_logo.svg", svg(600, 340,
          '<defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="1">'
          f'<stop offset="0" stop-color="{HOVER}"/><stop offset="1" stop-color="{PRESSED}"/></linearGradient></defs>'
          '<rect width="600" height="340" fill="url(#bg)"/>'
          '<ellipse cx="300" cy="360" rx="420" ry="110" fill="#ffffff" fill-opacity="0.07"/>'
          '<circle cx="300" cy="125" r="64" fill="#ffffff" fill-opacity="0.15"/>'
          + logo_mark(300, 125, 52)
          + f'<text x="300" y="240" text-anchor="middle" font-family="{FONT}" font-size="40" font-weight="500" '
            'fill="#ffffff">Velasca Color</text>'
          + f'<text x="300" y="272" text-anchor="middle" font-family="{FONT}" font-size="16" '
            'fill="#ffffff" fill-opacity="0.85">3D scanning for your desktop printer</text>'
          + f'<text x="300" y="318" text-anchor="middle" font-family="{FONT}" font-size="12" '
            'fill="#ffffff" fill-opacity="0.7">Starting...</text>'))
    write("ic-warning-message-box.svg", svg(232, 34,
          '<rect x="0.5" y="0.5" width="231" height="33" rx="3" fill="#ffffff" stroke="#ea6c5b"/>'
          '<rect x="0.5" y="0.5" width="4" height="33" rx="1.5" fill="#ea6c5b"/>'))

    def wide_button(name, colours):
        for suffix, colour in zip(("", "-hover", "-pressed"), colours):
            write(f"{name}{suffix}.svg", svg(232, 36, f'<rect width="232" height="36" rx="4" fill="{colour}"/>', px=(464, 72)))
    wide_button("btn-login", (PURPLE, HOVER, PRESSED))
    wide_button("btn-retry", (PURPLE, HOVER, PRESSED))
    wide_button("btn-register", ("#6f6f6f", "#858585", "#535353"))


# ---------------------------------------------------------------------------
# Incompatible-printer dialog: the family's three other printers and the
# download button

def printer(kind):
    """One of the family's printers, front view, on a 140 x 140 canvas."""
    body = "#e9e9ec"
    edge = "#8d8d94"
    glass = "#cfe3ee"
    out = '<ellipse cx="70" cy="128" rx="56" ry="5" fill="#000000" fill-opacity="0.12"/>'
    if kind == "lite":
        # Open frame: two posts, a gantry and the print bed.
        out += (f'<rect x="22" y="34" width="10" height="90" rx="2" fill="{body}" stroke="{edge}" stroke-width="1.5"/>'
                f'<rect x="108" y="34" width="10" height="90" rx="2" fill="{body}" stroke="{edge}" stroke-width="1.5"/>'
                f'<rect x="18" y="26" width="104" height="12" rx="3" fill="{PURPLE}"/>'
                f'<rect x="16" y="116" width="108" height="10" rx="2" fill="{body}" stroke="{edge}" stroke-width="1.5"/>'
                '<rect x="36" y="98" width="68" height="6" fill="#5b5b63"/>'
                '<rect x="60" y="54" width="20" height="20" rx="2" fill="#5b5b63"/>'
                '<path d="M66 74 H74 L70 81 Z" fill="#3a3a40"/>'
                '<rect x="32" y="60" width="76" height="4" fill="#a7a7ae"/>'
                f'<path d="M58 98 H82 L78 86 H62 Z" fill="{HOVER}"/>')
        return svg(140, 140, out, px=(280, 280))
    wide = kind == "duo"
    x0, w = (8, 124) if wide else (18, 104)
    out += (f'<rect x="{x0}" y="14" width="{w}" height="112" rx="8" fill="{body}" stroke="{edge}" stroke-width="1.5"/>'
            f'<rect x="{x0}" y="14" width="{w}" height="16" rx="8" fill="{PURPLE}"/>'
            f'<rect x="{x0}" y="24" width="{w}" height="6" fill="{PURPLE}"/>'
            f'<rect x="{x0 + 10}" y="38" width="{w - 20}" height="66" rx="4" fill="{glass}" stroke="{edge}" stroke-width="1.2"/>'
            f'<rect x="{x0 + 16}" y="90" width="{w - 32}" height="5" fill="#5b5b63"/>'
            f'<rect x="{x0 + 16}" y="50" width="{w - 32}" height="3" fill="#a7a7ae"/>')
    heads = (52, 88) if wide else (70,)
    for hx in heads:
        out += (f'<rect x="{hx - 8}" y="46" width="16" height="14" rx="2" fill="#5b5b63"/>'
                f'<path d="M{hx - 3} 60 H{hx + 3} L{hx} 65 Z" fill="#3a3a40"/>')
    out += f'<path d="M58 90 H82 L79 80 H61 Z" fill="{HOVER}"/>'
    # Control panel and feet.
    out += (f'<rect x="{x0 + w - 30}" y="110" width="20" height="8" rx="2" fill="#5b5b63"/>'
            f'<rect x="{x0 + 10}" y="112" width="12" height="4" rx="2" fill="{PURPLE}"/>'
            f'<rect x="{x0 + 6}" y="126" width="14" height="3" fill="{edge}"/>'
            f'<rect x="{x0 + w - 20}" y="126" width="14" height="3" fill="{edge}"/>')
    return svg(140, 140, out, px=(280, 280))


def incompatible_printer_pictures():
    for kind in ("mono", "duo", "lite"):
        write(f"printer-vexa-{kind}.svg", printer(kind))
    # Stretched over the button as its border image; drawn at twice its size.
    for suffix, colour in (("normal", PURPLE), ("hover", HOVER), ("pressed", PRESSED)):
        write(f"btn-download-velasca-{suffix}_2x.svg",
              svg(200, 36, f'<rect width="200" height="36" rx="4" fill="{colour}"/>', px=(400, 72)))


def camera_setting_dialog_pictures():
    # Minus and plus beside the camera settings dialog's sliders, decoration only.
    ring = f'<circle cx="12" cy="12" r="11" fill="none" stroke="{PURPLE}" stroke-width="2"/>'
    write("ic-minus@2x.svg", svg(24, 24, ring + stroke("M7 12 H17", PURPLE, 3), px=(48, 48)))
    write("ic-plus@2x.svg", svg(24, 24, ring + stroke("M7 12 H17 M12 7 V17", PURPLE, 3), px=(48, 48)))


# ---------------------------------------------------------------------------
# The printer's warning box: its ground and the scan-module picture

def printer_front(x, y, w, h):
    """A desktop printer seen from the front: body, paper slot and panel."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#f4f4f4" stroke="#9c9c9c" stroke-width="2"/>'
            f'<rect x="{x + 18}" y="{y + h - 30}" width="{w - 36}" height="10" rx="3" fill="#d6d6d6"/>')


def printer_panel(x, y, lines, button):
    """The printer's small screen with text lines and a button under it."""
    out = (f'<rect x="{x}" y="{y}" width="120" height="74" rx="5" fill="#263238"/>'
           f'<rect x="{x + 5}" y="{y + 5}" width="110" height="64" rx="3" fill="#e8f4fb"/>')
    for i, (width, colour) in enumerate(lines):
        out += f'<rect x="{x + 12}" y="{y + 14 + 12 * i}" width="{width}" height="6" rx="3" fill="{colour}"/>'
    return out + (f'<rect x="{x + 62}" y="{y + 50}" width="46" height="14" rx="7" fill="{PURPLE}"/>'
                  f'<text x="{x + 85}" y="{y + 60.5}" text-anchor="middle" font-family="{FONT}" font-size="8" '
                  f'font-weight="500" fill="#ffffff">{button}</text>')


def warning_pictures():
    write("warning_background.svg", svg(548, 412,
          '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
          '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#f3eef3"/></linearGradient></defs>'
          '<rect width="548" height="412" fill="url(#g)"/>'
          '<rect y="370" width="548" height="42" fill="#ffffff" fill-opacity="0.7"/>'))

    # The scan module slides into the printer's bay, and the panel asks for it.
    out = printer_front(20, 40, 260, 160)
    out += '<rect x="60" y="80" width="180" height="70" rx="6" fill="#e2e2e2" stroke="#b5b5b5" stroke-dasharray="6 4"/>'
    out += (f'<g transform="translate(0,-6)"><rect x="78" y="66" width="144" height="52" rx="6" fill="{PURPLE}"/>'
            '<circle cx="110" cy="92" r="11" fill="#ffffff"/><circle cx="110" cy="92" r="5" fill="#3a2a3a"/>'
            '<circle cx="190" cy="92" r="11" fill="#ffffff"/><circle cx="190" cy="92" r="5" fill="#3a2a3a"/>'
            '<rect x="138" y="84" width="24" height="16" rx="3" fill="#fff4c2"/></g>')
    out += stroke("M150 176 V136", PURPLE, 3) + stroke("M141 145 L150 134 L159 145", PURPLE, 3)
    out += printer_panel(276, 70, [(70, "#37474f"), (54, "#90a4ae"), (38, "#90a4ae")], "PROCEED")
    out += stroke("M300 160 C300 190 290 200 270 206", "#9a9a9a", 2, 'stroke-dasharray="4 4"')
    write("diagram-scan-mode-check.svg", svg(400, 240, '<rect width="400" height="240" fill="none"/>' + out))


# ---------------------------------------------------------------------------
# Animations

def frames(name, count, delay, draw):
    folder = os.path.join(HERE, name + ".frames")
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for i in range(count):
        with open(os.path.join(folder, f"{i:02d}.svg"), "w", encoding="utf-8") as f:
            f.write(draw(i, count))
    with open(os.path.join(folder, "delay"), "w") as f:
        f.write(f"{delay}\n")


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def loading(i, n):
    # Twelve dots; the bright one runs round, the others fade behind it.
    out = ""
    for k in range(12):
        age = (i - k) % 12
        a = k * math.pi / 6 - math.pi / 2
        col = mix(PURPLE, "#eadcea", min(age / 9.0, 1.0))
        r = 6.5 - 2.5 * min(age / 9.0, 1.0)
        out += f'<circle cx="{48 + 34 * math.cos(a):.2f}" cy="{48 + 34 * math.sin(a):.2f}" r="{r:.2f}" fill="{col}"/>'
    return svg(96, 96, out)


def check_mark(x, y, good):
    if good:
        return (f'<circle cx="{x}" cy="{y}" r="17" fill="#3fa34d"/>'
                + stroke(f"M{x - 8} {y} L{x - 2} {y + 6} L{x + 9} {y - 6}", WHITE, 4))
    return (f'<circle cx="{x}" cy="{y}" r="17" fill="#d9473a"/>'
            + stroke(f"M{x - 7} {y - 7} L{x + 7} {y + 7} M{x + 7} {y - 7} L{x - 7} {y + 7}", WHITE, 4))


def turntable(cx, cy):
    return (f'<ellipse cx="{cx}" cy="{cy + 8}" rx="110" ry="26" fill="#cfcfcf"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="110" ry="26" fill="#e9e9e9" stroke="#bdbdbd" stroke-width="2"/>')


def tip_frame(inner):
    return svg(632, 300, '<rect width="632" height="300" fill="#ffffff"/>' + inner)


def tip_texture(i, n):
    # A plain vase gives the scanner nothing to hold on to; a patterned one does.
    t = i / n
    out = turntable(158, 236) + turntable(474, 236)
    out += '<path d="M128 236 C118 190 130 150 146 120 H170 C186 150 198 190 188 236 Z" fill="#f4f4f4" stroke="#c4c4c4" stroke-width="2"/>'
    out += '<clipPath id="v"><path d="M444 236 C434 190 446 150 462 120 H486 C502 150 514 190 504 236 Z"/></clipPath>'
    out += '<path d="M444 236 C434 190 446 150 462 120 H486 C502 150 514 190 504 236 Z" fill="#f7e9c6"/>'
    out += '<g clip-path="url(#v)">'
    colours = ["#d9473a", "#3f7fc4", "#3fa34d", "#e0a526", PURPLE]
    for k in range(-2, 10):
        x = 430 + ((k * 18 + t * 36) % 216) - 36
        out += f'<rect x="{x:.1f}" y="110" width="9" height="130" fill="{colours[k % 5]}" fill-opacity="0.85"/>'
        out += f'<circle cx="{x + 4:.1f}" cy="{150 + 25 * math.sin(k):.1f}" r="6" fill="#ffffff"/>'
    out += '</g><path d="M444 236 C434 190 446 150 462 120 H486 C502 150 514 190 504 236 Z" fill="none" stroke="#8c6c2c" stroke-width="2"/>'
    out += check_mark(250, 60, False) + check_mark(566, 60, True)
    return tip_frame(out)


def tip_color(i, n):
    # Pictures taken under changing light cannot be matched; steady light can.
    out = ""
    levels = [0.25, 0.9, 0.5, 0.75, 0.15, 0.6]
    for k in range(3):
        lv = levels[(i + k) % len(levels)]
        shade = mix("#fff4d6", "#6b5a3a", lv)
        x = 40 + k * 86
        out += f'<rect x="{x}" y="110" width="76" height="96" rx="4" fill="{shade}" stroke="#bdbdbd"/>'
        out += f'<circle cx="{x + 38}" cy="160" r="22" fill="{mix("#e07a3a", "#3a2010", lv)}"/>'
    for k in range(3):
        x = 356 + k * 86
        out += '<rect x="{}" y="110" width="76" height="96" rx="4" fill="#fff4d6" stroke="#bdbdbd"/>'.format(x)
        out += f'<circle cx="{x + 38}" cy="160" r="22" fill="#e07a3a"/>'
    glow = 0.25 + 0.7 * abs(math.sin(i * 1.7))
    out += f'<circle cx="158" cy="62" r="24" fill="#ffd54a" fill-opacity="{glow:.2f}"/>'
    out += stroke("M150 80 H166 M152 88 H164", "#8a8a8a", 3)
    out += '<circle cx="474" cy="62" r="24" fill="#ffd54a" fill-opacity="0.8"/>'
    out += stroke("M466 80 H482 M468 88 H480", "#8a8a8a", 3)
    out += check_mark(158, 250, False) + check_mark(474, 250, True)
    return tip_frame(out)


def tip_moving(i, n):
    # The object must stay put on the turntable while it turns.
    t = i / n
    out = turntable(316, 220)
    dx = 70 * math.sin(2 * math.pi * t)
    dy = 8 * math.cos(2 * math.pi * t)
    for g in (3, 2, 1):
        gx = 70 * math.sin(2 * math.pi * (t - g * 0.05))
        out += f'<rect x="{291 + gx:.1f}" y="{150 + dy:.1f}" width="50" height="60" rx="6" fill="{PURPLE}" fill-opacity="{0.08 * (4 - g):.2f}"/>'
    out += f'<rect x="{291 + dx:.1f}" y="{150 + dy:.1f}" width="50" height="60" rx="6" fill="{PURPLE}"/>'
    out += f'<circle cx="{306 + dx:.1f}" cy="{170 + dy:.1f}" r="4" fill="#ffffff"/><circle cx="{326 + dx:.1f}" cy="{170 + dy:.1f}" r="4" fill="#ffffff"/>'
    out += stroke("M236 110 C266 90 366 90 396 110", "#9a9a9a", 3) + stroke("M386 98 L396 110 L382 114", "#9a9a9a", 3)
    out += check_mark(520, 70, False)
    return tip_frame(out)


def tip_incompatible(i, n):
    # Glass, mirror-like and plain objects, crossed out one after another.
    out = turntable(316, 236)
    out += ('<path d="M186 120 H226 L220 150 C218 170 232 180 232 230 H180 C180 180 194 170 192 150 Z" '
            'fill="#dff1fb" fill-opacity="0.6" stroke="#7fb4d1" stroke-width="2"/>'
            '<path d="M196 150 C194 170 204 180 204 220" stroke="#ffffff" stroke-width="4" fill="none"/>')
    shine = 290 + 30 * math.sin(2 * math.pi * i / n)
    out += ('<defs><radialGradient id="m" cx="{:.0f}" cy="170" r="46" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#c9ccd1"/>'
            '<stop offset="1" stop-color="#6d737c"/></radialGradient></defs>').format(shine)
    out += '<circle cx="316" cy="186" r="42" fill="url(#m)"/>'
    out += '<rect x="404" y="150" width="64" height="80" fill="#f2f2f2" stroke="#c4c4c4" stroke-width="2"/>'
    for k, x in enumerate((206, 316, 436)):
        if i >= (k + 1) * n // 4:
            out += check_mark(x, 80, False)
    return tip_frame(out)


def remove_ink(i, n):
    # A cartridge comes out of the printer and gets its storage cap back.
    t = i / (n - 1)
    lift = min(t / 0.5, 1.0)            # first half: the cartridge rises out
    cap = min(1.0, round(max(0.0, (t - 0.55) / 0.45), 6))   # second half: the cap slides on
    out = printer_front(40, 110, 320, 100)
    out += '<rect x="150" y="118" width="100" height="18" rx="4" fill="#cfcfcf" stroke="#a9a9a9"/>'
    y = 100 - 80 * lift
    out += (f'<rect x="172" y="{y:.1f}" width="56" height="44" rx="5" fill="#3f7fc4" stroke="#2a5c91" stroke-width="2"/>'
            f'<rect x="184" y="{y + 8:.1f}" width="32" height="10" rx="2" fill="#ffffff" fill-opacity="0.8"/>'
            f'<rect x="190" y="{y + 44:.1f}" width="20" height="6" fill="#2a5c91"/>')
    if lift >= 1.0:
        cx = 320 - 120 * cap
        out += (f'<rect x="{cx - 14:.1f}" y="{y + 42:.1f}" width="28" height="12" rx="3" fill="#e0a526" '
                'stroke="#a8781a" stroke-width="1.5"/>')
        if cap < 1.0:
            out += stroke(f"M{cx + 24:.1f} {y + 48:.1f} H{cx + 44:.1f}", "#9a9a9a", 2.5)
    else:
        out += stroke(f"M200 {y - 8:.1f} V{y - 26:.1f}", PURPLE, 3) + stroke(f"M192 {y - 18:.1f} L200 {y - 28:.1f} L208 {y - 18:.1f}", PURPLE, 3)
    if cap >= 1.0:
        out += check_mark(300, 50, True)
    return svg(400, 220, out)


def animations():
    frames("loading_Algorithm", 12, 8, loading)
    frames("diagram-remove-ink", 16, 12, remove_ink)
    frames("tip_01_texture", 12, 15, tip_texture)
    frames("tip_02_color", 8, 45, tip_color)
    frames("tip_03_moving_object", 16, 10, tip_moving)
    frames("tip_04_incompatible_object", 16, 20, tip_incompatible)


def main():
    for entry in os.listdir(HERE):
        path = os.path.join(HERE, entry)
        if entry.endswith(".svg"):
            os.remove(path)
    tool_buttons()
    camera_buttons()
    scan_start_buttons()
    small_pictures()
    warning_pictures()
    logos()
    incompatible_printer_pictures()
    camera_setting_dialog_pictures()
    animations()


if __name__ == "__main__":
    main()
