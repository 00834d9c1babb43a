#!/usr/bin/env python3
"""Renders the equaliser's factory skins: every image they use (knob strips, switches, buttons, meters, each
edition's panel with the response graph's grid, the about box) and each edition's skin file, whose widgets sit on
the same coordinates the panel is drawn with. The shared templates live in data/Skins/Parts/Controls.xml (written
by hand); this script writes:

  data/Skins/Images/*.png              the images every edition shares
  data/About/about.xml, Images/*.png   the about box
  <edition>/data/Skins/default.xml     the edition's factory skin
  <edition>/data/Skins/Images/*.png    the edition's panel

Usage: products/orvy-eq/factory/render-skins.py   (rewrites the files in place; the output is the same on every run)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from Raster import Raster, hex_colour, lighten, mix, stack  # noqa: E402

PRODUCT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Palette.
BACKGROUND = hex_colour('#14171B')
PANEL = hex_colour('#1C2127')
PANEL_EDGE = hex_colour('#2A313A')
TITLE = hex_colour('#101316')
GRAPH_FILL = hex_colour('#0E1114')
GRID_MINOR = hex_colour('#1A1F25')
GRID = hex_colour('#262D35')
GRID_MAJOR = hex_colour('#343D47')
GRID_ZERO = hex_colour('#4C5866')
BOX = hex_colour('#111418')
BOX_EDGE = hex_colour('#333B45')
CONTROL = hex_colour('#262C33')
CONTROL_EDGE = hex_colour('#3D4650')
TEXT = '#C9D1D9'
TEXT_DIM = '#8A95A1'
ACCENT = hex_colour('#F2A33A')
ACCENT2 = hex_colour('#4FB3E8')
BYPASS = hex_colour('#D9534F')
# The spectra, quieter than the responses: one colour for a single channel's or both channels of one setting, the
# channels' own hues for the Dual edition.
SPECTRUM = hex_colour('#35607E')
SPECTRUM_1 = hex_colour('#74582F')
SPECTRUM_2 = hex_colour('#35607E')

# The response graph's axes: the filter's curves span 20 Hz ... 22 kHz (logarithmic) and -40 ... +40 dB; the
# spectrum -120 ... 0 dB over the same height.
F_LOW = 20.0
F_HIGH = 22000.0
FREQUENCY_LABELS = [(20, '20'), (50, '50'), (100, '100'), (200, '200'), (500, '500'), (1000, '1k'),
                    (2000, '2k'), (5000, '5k'), (10000, '10k'), (20000, '20k')]
MINOR_FREQUENCIES = [f * m for m in (10, 100, 1000) for f in (3, 4, 6, 7, 8, 9)] + [30, 40, 60, 70, 80, 90]

BANDS = ['120 Hz', '330 Hz', '640 Hz', '1.2 kHz', '2.5 kHz', '5 kHz', '10 kHz', '16 kHz']

# Geometry shared by every edition.
WIDTH = 980
TITLE_HEIGHT = 48
GRAPH_PANEL = (8, 56, WIDTH - 16, 276)   # x, y, w, h
GRAPH = (64, 92, 838, 208)               # the curves' rectangle
ROW_TOP = 340                            # first channel row
ROW_HEIGHT = 118
BAND_LEFT = 48                           # first band column
BAND_WIDTH = 72
KNOB = 44
VALUE_BOX = (62, 22)
SWITCH = (70, 22)
METER_WIDTH = 10
SWITCH_LEFT = BAND_LEFT + 10 * BAND_WIDTH + 14   # the switches' captions
METER_LEFT = WIDTH - 48                  # the first output meter


class Edition:
    def __init__(self, name, label, channels, first_input, stereo_mode, meters, responses, spectra, height):
        self.name = name              # folder name
        self.label = label            # shown in the title
        self.channels = channels      # control rows: [(row label or None, first input of the row's Gain)]
        self.first_input = first_input
        self.stereo_mode = stereo_mode  # "dsp.input<n>" of Stereo Mode, or None
        self.meters = meters          # [(label, peak id, hold id)]
        self.responses = responses    # [(curve id, colour)]
        self.spectra = spectra        # [(curve id, colour)]
        self.height = height


def frequency_x(f):
    x, _, w, _ = GRAPH
    p = math.log(f / F_LOW) / math.log(F_HIGH / F_LOW)
    return x + int(p * (w - 1) + 0.5)


def decibel_y(db, low=-40.0, high=40.0):
    _, y, _, h = GRAPH
    p = (db - low) / (high - low)
    return y + (h - 1) - int(p * (h - 1) + 0.5)


# ---------------------------------------------------------------------------------------------------------------
# Images shared by every edition.

def knob_frame(p, bipolar, look):
    size = KNOB
    c = size / 2.0
    img = Raster(size, size)
    angle = -135.0 + 270.0 * p
    body_top = hex_colour('#3A424C')
    body_bottom = hex_colour('#22272D')
    if look in ('hover', 'pushed'):
        body_top = lighten(body_top, 0.08)
        body_bottom = lighten(body_bottom, 0.06)
    accent = lighten(ACCENT, 0.2) if look == 'pushed' else ACCENT
    img.arc(c, c, 19.0, 3.0, -135.0, 135.0, hex_colour('#2C333B'))
    start = 0.0 if bipolar else -135.0
    if abs(angle - start) > 0.5:
        img.arc(c, c, 19.0, 3.0, start, angle, accent)
    elif bipolar:
        img.circle(c + 19.0 * math.sin(0.0), c - 19.0, 1.5, accent)
    img.circle(c, c + 0.8, 14.5, hex_colour('#0A0C0E'), 0.6)
    img.circle(c, c, 14.0, lambda x, y: mix(body_top, body_bottom, min(1.0, max(0.0, (y - 8.0) / 28.0))))
    img.ring(c, c, 13.6, 0.8, hex_colour('#4A535E'), 0.7)
    a = math.radians(angle)
    img.line(c + 5.0 * math.sin(a), c - 5.0 * math.cos(a), c + 11.5 * math.sin(a), c - 11.5 * math.cos(a), 2.4,
             hex_colour('#EEF1F4'))
    return img


def knob_strips(folder, name, bipolar, frames):
    for look, suffix in (('normal', ''), ('hover', '_hover'), ('hover', '_focus'), ('pushed', '_pushed')):
        strip = stack([knob_frame(i / (frames - 1.0), bipolar, look) for i in range(frames)])
        strip.save(os.path.join(folder, name + suffix + '.png'))


def switch_frame(on, kind, look):
    w, h = SWITCH
    img = Raster(w, h)
    fill = CONTROL
    edge = CONTROL_EDGE
    if on and kind == 'toggle':
        fill = mix(CONTROL, ACCENT, 0.35)
        edge = ACCENT
    if on and kind == 'bypass':
        fill = mix(CONTROL, BYPASS, 0.45)
        edge = BYPASS
    if look in ('hover', 'pushed'):
        fill = lighten(fill, 0.07)
        edge = lighten(edge, 0.15)
    img.rounded_frame(0, 0, w, h, 4.0, fill, edge)
    return img


def switch_strips(folder, name, kind):
    for look, suffix in (('normal', ''), ('hover', '_hover'), ('hover', '_focus'), ('pushed', '_pushed')):
        stack([switch_frame(False, kind, look), switch_frame(True, kind, look)]).save(
            os.path.join(folder, name + suffix + '.png'))


def button_images(folder, name, w, h, glyph):
    for look, suffix in (('normal', ''), ('hover', '_hover'), ('hover', '_focus'), ('pushed', '_pushed')):
        img = Raster(w, h)
        fill = CONTROL if look == 'normal' else lighten(CONTROL, 0.08 if look == 'hover' else 0.15)
        edge = CONTROL_EDGE if look == 'normal' else lighten(CONTROL_EDGE, 0.15)
        if name == 'preset':
            fill = BOX if look == 'normal' else lighten(BOX, 0.05)
        img.rounded_frame(0, 0, w, h, 4.0, fill, edge)
        glyph(img, hex_colour(TEXT) if look == 'normal' else hex_colour('#FFFFFF'))
        img.save(os.path.join(folder, name + suffix + '.png'))


def chevron(direction):
    def draw(img, colour):
        cx = img.width / 2.0 + (0.8 if direction > 0 else -0.8)
        cy = img.height / 2.0
        tip = cx + 3.0 * direction
        back = cx - 3.0 * direction
        img.polyline([(back, cy - 5.5), (tip, cy), (back, cy + 5.5)], 2.0, colour)
    return draw


def menu_glyph(img, colour):
    cx = img.width / 2.0
    for dy in (-5.0, 0.0, 5.0):
        img.line(cx - 6.5, img.height / 2.0 + dy, cx + 6.5, img.height / 2.0 + dy, 1.8, colour)


def preset_glyph(img, colour):
    x = img.width - 14.0
    y = img.height / 2.0
    img.polyline([(x - 4.0, y - 2.0), (x, y + 2.5), (x + 4.0, y - 2.0)], 1.6, colour)


def meter_images(folder, height):
    w = METER_WIDTH
    empty = Raster(w, height)
    empty.rounded_frame(0, 0, w, height, 2.0, BOX, BOX_EDGE)
    full = Raster(w, height)

    def level(x, y):
        db = -60.0 * (y / (height - 1.0))
        if db > -6.0:
            return mix(hex_colour('#E0C040'), hex_colour('#E5484D'), (db + 6.0) / 6.0)
        if db > -18.0:
            return mix(hex_colour('#3FBF6F'), hex_colour('#E0C040'), (db + 18.0) / 12.0)
        return hex_colour('#3FBF6F')
    full.rounded_frame(0, 0, w, height, 2.0, level, BOX_EDGE)
    for y in range(2, height - 1, 3):
        full.rect(1, y, w - 2, 1, BOX, 0.55)
    empty.save(os.path.join(folder, 'meter-%d.png' % height))
    full.save(os.path.join(folder, 'meter-%d_selected.png' % height))
    Raster(w, height).save(os.path.join(folder, 'meter-hold-%d.png' % height))
    thumb = Raster(w, 2, hex_colour('#F4F6F8'))
    thumb.save(os.path.join(folder, 'meter-hold-thumb.png'))


def legend_swatch(folder, name, colour):
    img = Raster(18, 4)
    img.rounded_rect(0, 0, 18, 4, 2.0, colour)
    img.save(os.path.join(folder, name + '.png'))


def shared_images(folder):
    os.makedirs(folder, exist_ok=True)
    knob_strips(folder, 'knob-bipolar', True, 65)
    knob_strips(folder, 'knob-unipolar', False, 65)
    switch_strips(folder, 'switch-choice', 'choice')
    switch_strips(folder, 'switch-toggle', 'toggle')
    switch_strips(folder, 'switch-bypass', 'bypass')
    button_images(folder, 'previous', 26, 26, chevron(-1))
    button_images(folder, 'next', 26, 26, chevron(1))
    button_images(folder, 'menu', 30, 26, menu_glyph)
    button_images(folder, 'preset', 240, 26, preset_glyph)
    for height in (ROW_HEIGHT - 44, 2 * ROW_HEIGHT - 44):
        meter_images(folder, height)
    legend_swatch(folder, 'legend-1', ACCENT)
    legend_swatch(folder, 'legend-2', ACCENT2)
    legend_swatch(folder, 'legend-spectrum', SPECTRUM)
    both = Raster(18, 4)
    both.rounded_rect(0, 0, 18, 4, 2.0, lambda x, y: SPECTRUM_1 if x < 9 else SPECTRUM_2)
    both.save(os.path.join(folder, 'legend-spectra.png'))


# ---------------------------------------------------------------------------------------------------------------
# Each edition's panel: title bar, the graph with its grid, the channel rows with their value boxes.

def panel(edition):
    img = Raster(WIDTH, edition.height, BACKGROUND)
    img.rect(0, 0, WIDTH, TITLE_HEIGHT, TITLE)
    img.rect(0, TITLE_HEIGHT - 1, WIDTH, 1, PANEL_EDGE)
    gx, gy, gw, gh = GRAPH_PANEL
    img.rounded_frame(gx, gy, gw, gh, 6.0, PANEL, PANEL_EDGE)
    x, y, w, h = GRAPH
    # The graph's frame, then its inside with the grid (major lines at 100 Hz, 1 kHz and 10 kHz and at 0 dB).
    img.rect(x - 1, y - 1, w + 2, h + 2, PANEL_EDGE)
    inner = Raster(w, h, GRAPH_FILL)
    for f in MINOR_FREQUENCIES:
        if F_LOW < f < F_HIGH:
            inner.rect(frequency_x(f) - x, 0, 1, h, GRID_MINOR)
    for f, _ in FREQUENCY_LABELS:
        inner.rect(frequency_x(f) - x, 0, 1, h, GRID_MAJOR if f in (100, 1000, 10000) else GRID)
    for db in range(-40, 41, 10):
        inner.rect(0, decibel_y(db) - y, w, 1, GRID_ZERO if db == 0 else GRID)
    img.paste(inner, x, y)

    rows = len(edition.channels)
    top = ROW_TOP
    img.rounded_frame(8, top - 4, WIDTH - 16, rows * ROW_HEIGHT + 4, 6.0, PANEL, PANEL_EDGE)
    for r in range(rows):
        ry = top + r * ROW_HEIGHT
        if r > 0:
            img.rect(16, ry - 2, METER_LEFT - 30, 1, PANEL_EDGE)
        for b in range(10):
            cx = BAND_LEFT + b * BAND_WIDTH + BAND_WIDTH // 2
            bw, bh = VALUE_BOX
            img.rounded_frame(cx - bw // 2, ry + 85, bw, bh, 3.0, BOX, BOX_EDGE)
        for x in (BAND_LEFT + 8 * BAND_WIDTH, BAND_LEFT + 10 * BAND_WIDTH + 4, METER_LEFT - 12):
            img.rect(x, ry + 8, 1, ROW_HEIGHT - 16, PANEL_EDGE)
    return img


# ---------------------------------------------------------------------------------------------------------------
# Skin files.

def wrap(line, width=118):
    """An element's line broken between attributes, the continuation lines aligned under the first attribute."""
    if len(line) <= width or not line.lstrip().startswith('<'):
        return line
    indent = ' ' * (line.index(' ', len(line) - len(line.lstrip())) + 1)
    pieces = []
    quoted = False
    start = 0
    for i, c in enumerate(line):
        if c == '"':
            quoted = not quoted
        elif c == ' ' and not quoted and line[:i].strip():
            pieces.append(line[start:i])
            start = i + 1
    pieces.append(line[start:])
    out = [pieces[0]]
    for piece in pieces[1:]:
        if not piece:
            continue
        if len(out[-1]) + 1 + len(piece) <= width:
            out[-1] += ' ' + piece
        else:
            out.append(indent + piece)
    return '\n'.join(out)


def skin(edition):
    lines = []
    add = lines.append
    h = edition.height
    add('<?xml version="1.0" encoding="UTF-8"?>')
    add('<!-- The %s edition\'s factory skin, written by products/orvy-eq/factory/render-skins.py with its'
        % edition.label)
    add('     images: change the script and run it again rather than editing this file. -->')
    add('<SKIN name="Orvy EQ %s" author="Vantrel Audio" comment="Factory skin" width="%d" height="%d"'
        % (edition.label, WIDTH, h))
    add('      background_color="#14171B" text_color="%s" font_size="12">' % TEXT)
    add('  <INCLUDE file="Parts/Controls.xml"/>')
    if edition.stereo_mode:
        add('  <!-- The channel names follow the stereo mode: L and R, or M and S. -->')
        add('  <PARAM id="skin.channel1" type="enumeration" enum_values="L;M"/>')
        add('  <PARAM id="skin.channel2" type="enumeration" enum_values="R;S"/>')
        add('  <PARAM_LINK from="%s" to="skin.channel1"/>' % edition.stereo_mode)
        add('  <PARAM_LINK from="%s" to="skin.channel2"/>' % edition.stereo_mode)
    add('  <LAYER_STACK width="%d" height="%d">' % (WIDTH, h))
    add('    <IMAGE image="Images/panel-%s.png" h_position="0" v_position="0"/>' % edition.name)

    # Title bar.
    add('    <TEXT value="ORVY EQ 5" font_size="20" font_weight="bold" text_color="#E6EBF0" h_position="18"'
        ' v_position="12" height="24"/>')
    add('    <TEXT value="%s" font_size="13" text_color="#F2A33A" h_position="138" v_position="17" height="18"/>'
        % edition.label.upper())
    px = 360
    add('    <TITLE_BUTTON image="Images/previous.png" action="PreviousPreset" x="%d"/>' % px)
    add('    <IMAGE_ACTION_BUTTON image="Images/preset.png" action="OpenPresetsMenu" h_position="%d"'
        ' v_position="11"/>' % (px + 32))
    add('    <TEXT string_id="current_preset.name" width="204" height="18" text_h_align="left" fit_text="ellipsis"'
        ' h_position="%d" v_position="15"/>' % (px + 44))
    add('    <TITLE_BUTTON image="Images/next.png" action="NextPreset" x="%d"/>' % (px + 278))
    add('    <LABELLED_SWITCH param_id="dsp.input0" image="Images/switch-bypass.png" x="%d" y="13" label="Bypass"/>'
        % (WIDTH - 132))
    add('    <TITLE_BUTTON image="Images/menu.png" action="OpenMenu" x="%d"/>' % (WIDTH - 46))

    # Graph header: legends (and the Dual edition's stereo mode).
    gx, gy, gw, gh = GRAPH
    ly = GRAPH_PANEL[1] + 10
    x = gx
    for i, (curve, colour) in enumerate(edition.responses):
        add('    <IMAGE image="Images/legend-%d.png" h_position="%d" v_position="%d"/>' % (i + 1, x, ly + 8))
        if edition.stereo_mode:
            add('    <PARAM_TEXT param_id="skin.channel%d" width="12" height="18" text_h_align="left" h_position="%d"'
                ' v_position="%d"/>' % (i + 1, x + 24, ly))
            x += 44
        else:
            add('    <TEXT value="EQ" width="24" height="18" text_h_align="left" h_position="%d" v_position="%d"/>'
                % (x + 24, ly))
            x += 56
    add('    <IMAGE image="Images/legend-%s.png" h_position="%d" v_position="%d"/>'
        % ('spectra' if edition.stereo_mode else 'spectrum', x, ly + 8))
    add('    <TEXT value="Spectrum" width="70" height="18" text_h_align="left" text_color="%s" h_position="%d"'
        ' v_position="%d"/>' % (TEXT_DIM, x + 24, ly))
    if edition.stereo_mode:
        add('    <TEXT value="Stereo Mode" width="90" height="18" text_h_align="right" text_color="%s"'
            ' h_position="%d" v_position="%d"/>' % (TEXT_DIM, gx + gw - SWITCH[0] - 96, ly))
        add('    <SWITCH param_id="%s" image="Images/switch-choice.png" x="%d" y="%d"/>'
            % (edition.stereo_mode, gx + gw - SWITCH[0], ly - 2))
    add('    <TEXT value="dB" width="40" height="16" text_h_align="right" text_color="%s" h_position="%d"'
        ' v_position="%d"/>' % (TEXT_DIM, gx - 48, ly))
    add('    <TEXT value="dB" width="40" height="16" text_h_align="left" text_color="#6F9FC0" h_position="%d"'
        ' v_position="%d"/>' % (gx + gw + 8, ly))

    # Graph: the spectra under the responses, the axis labels around them.
    for curve, colour in edition.spectra:
        add('    <CURVE_GRAPH curve_id="%s" width="%d" height="%d" color="%s" h_position="%d" v_position="%d"/>'
            % (curve, gw, gh, colour, gx, gy))
    for curve, colour in reversed(edition.responses):
        add('    <CURVE_GRAPH curve_id="%s" width="%d" height="%d" color="%s" h_position="%d" v_position="%d"/>'
            % (curve, gw, gh, colour, gx, gy))
    for db in range(-40, 41, 10):
        y = decibel_y(db)
        add('    <AXIS_LABEL text="%s" x="%d" y="%d" width="44" align="right"/>'
            % ('%+d' % db if db else '0', gx - 50, y - 8))
        spectrum = -120 + (db + 40) * 1.5
        add('    <AXIS_LABEL text="%d" x="%d" y="%d" width="44" align="left" color="#6F9FC0"/>'
            % (spectrum, gx + gw + 8, y - 8))
    for f, text in FREQUENCY_LABELS:
        add('    <AXIS_LABEL text="%s" x="%d" y="%d" width="40" align="center"/>'
            % (text, frequency_x(f) - 20, gy + gh + 4))

    # Channel rows.
    for r, (row_label, first) in enumerate(edition.channels):
        ry = ROW_TOP + r * ROW_HEIGHT
        if row_label:
            add('    <PARAM_TEXT param_id="%s" width="24" height="24" font_size="18" font_weight="bold"'
                ' text_color="%s" h_position="18" v_position="%d"/>'
                % (row_label, '#F2A33A' if r == 0 else '#4FB3E8', ry + 44))
        for b, name in enumerate(BANDS):
            add('    <BAND label="%s" param_id="dsp.input%d" x="%d" y="%d"/>'
                % (name, first + 1 + b, BAND_LEFT + b * BAND_WIDTH, ry))
        add('    <BAND label="Gain" param_id="dsp.input%d" x="%d" y="%d"/>'
            % (first, BAND_LEFT + 8 * BAND_WIDTH, ry))
        add('    <MIX label="Mix" param_id="dsp.input%d" x="%d" y="%d"/>'
            % (first + 11, BAND_LEFT + 9 * BAND_WIDTH, ry))
        for i, (label, offset, image) in enumerate((('Shape', 9, 'choice'), ('Mode', 10, 'choice'),
                                                     ('Analysis', 12, 'toggle'))):
            sy = ry + 16 + i * 32
            add('    <TEXT value="%s" width="58" height="18" text_h_align="left" text_color="%s" h_position="%d"'
                ' v_position="%d"/>' % (label, TEXT_DIM, SWITCH_LEFT, sy + 2))
            add('    <SWITCH param_id="dsp.input%d" image="Images/switch-%s.png" x="%d" y="%d"/>'
                % (first + offset, image, SWITCH_LEFT + 60, sy))

    # Output meters, one per channel, over every row, with the channels' names below.
    rows = len(edition.channels)
    height = rows * ROW_HEIGHT - 44
    centre = (METER_LEFT - 12 + WIDTH - 8) // 2
    count = len(edition.meters)
    mx = centre - (count * METER_WIDTH + (count - 1) * 8) // 2
    add('    <TEXT value="Out" width="40" height="16" text_color="%s" h_position="%d" v_position="%d"/>'
        % (TEXT_DIM, centre - 20, ROW_TOP + 2))
    for i, (label, peak, hold) in enumerate(edition.meters):
        x = mx + i * (METER_WIDTH + 8)
        add('    <METER peak_id="%s" hold_id="%s" height="%d" x="%d" y="%d"/>'
            % (peak, hold, height, x, ROW_TOP + 22))
        where = 'width="16" height="16" h_position="%d" v_position="%d"' % (x - 3, ROW_TOP + 26 + height)
        if label.startswith('skin.'):
            add('    <PARAM_TEXT param_id="%s" text_color="%s" %s/>' % (label, TEXT_DIM, where))
        elif label:
            add('    <TEXT value="%s" text_color="%s" %s/>' % (label, TEXT_DIM, where))
    add('  </LAYER_STACK>')
    add('</SKIN>')
    return '\n'.join(wrap(line) for line in lines) + '\n'


# ---------------------------------------------------------------------------------------------------------------
# The about box.

def about(folder):
    os.makedirs(os.path.join(folder, 'Images'), exist_ok=True)
    w, h = 420, 220
    img = Raster(w, h, BACKGROUND)
    img.rect(0, 0, w, 56, TITLE)
    img.rect(0, 55, w, 1, PANEL_EDGE)
    # A small response curve, a lift and a cut, as the product's mark.
    points = []
    for i in range(61):
        t = i / 60.0
        bump = 11.0 * math.exp(-((t - 0.3) / 0.11) ** 2) - 8.0 * math.exp(-((t - 0.72) / 0.13) ** 2)
        points.append((w - 140 + 110 * t, 28 - bump))
    img.polyline(points, 2.0, ACCENT)
    img.save(os.path.join(folder, 'Images', 'about.png'))
    with open(os.path.join(folder, 'about.xml'), 'w') as out:
        out.write('''<?xml version="1.0" encoding="UTF-8"?>
<!-- The about box: the product's name, version and copyright (the about dialog's variables), closed by a click
     anywhere. Written by products/orvy-eq/factory/render-skins.py with its image. -->
<SKIN name="About" author="Vantrel Audio" width="%d" height="%d" background_color="#14171B" text_color="%s"
      font_size="12">
  <LAYER_STACK width="%d" height="%d">
    <IMAGE image="Images/about.png" h_position="0" v_position="0"/>
    <TEXT value="ORVY EQ 5" font_size="20" font_weight="bold" text_color="#E6EBF0" h_position="20"
          v_position="16" height="24"/>
    <TEXT value="$SOFTWARE_NAME$" width="380" height="18" text_h_align="left" font_size="14" h_position="20"
          v_position="72"/>
    <TEXT value="Version $SOFTWARE_VERSION$" width="380" height="18" text_h_align="left" text_color="%s"
          h_position="20" v_position="98"/>
    <TEXT value="by Vantrel Audio" width="380" height="18" text_h_align="left" text_color="%s" h_position="20"
          v_position="120"/>
    <TEXT value="$SOFTWARE_COPYRIGHT$" width="380" height="18" text_h_align="left" text_color="%s"
          h_position="20" v_position="150"/>
    <TEXT value="Click anywhere to close" width="380" height="16" text_h_align="left" font_size="11"
          text_color="#6B7682" h_position="20" v_position="190"/>
    <INVISIBLE_ACTION_BUTTON action="CloseWindow" width="%d" height="%d" h_position="0" v_position="0"/>
  </LAYER_STACK>
</SKIN>
''' % (w, h, TEXT, w, h, TEXT_DIM, TEXT_DIM, TEXT_DIM, w, h))


# ---------------------------------------------------------------------------------------------------------------

def editions():
    one_row = ROW_TOP + ROW_HEIGHT + 12
    two_rows = ROW_TOP + 2 * ROW_HEIGHT + 12
    return [
        # Dual: input 1 is Stereo Mode, then channel 1's thirteen inputs (Gain, eight bands, Shape, Mode, Mix,
        # Analysis) and channel 2's; each channel's filter publishes its peak and held peak, its response and its
        # spectrum.
        Edition('dual', 'Dual', [('skin.channel1', 2), ('skin.channel2', 15)], 2, 'dsp.input1',
                [('skin.channel1', 'dsp.private_output0', 'dsp.private_output1'),
                 ('skin.channel2', 'dsp.private_output2', 'dsp.private_output3')],
                [('dsp.output_curve0', '#F2A33A'), ('dsp.output_curve2', '#4FB3E8')],
                [('dsp.output_curve1', '#74582F'), ('dsp.output_curve3', '#35607E')], two_rows),
        Edition('stereo', 'Stereo', [(None, 1)], 1, None,
                [('L', 'dsp.private_output0', 'dsp.private_output1'),
                 ('R', 'dsp.private_output2', 'dsp.private_output3')],
                [('dsp.output_curve0', '#F2A33A')],
                [('dsp.output_curve1', '#35607E'), ('dsp.output_curve2', '#35607E')], one_row),
        Edition('mono', 'Mono', [(None, 1)], 1, None,
                [('', 'dsp.private_output0', 'dsp.private_output1')],
                [('dsp.output_curve0', '#F2A33A')], [('dsp.output_curve1', '#35607E')], one_row),
    ]


def main():
    data = os.path.join(PRODUCT, 'data')
    shared_images(os.path.join(data, 'Skins', 'Images'))
    about(os.path.join(data, 'About'))
    for edition in editions():
        folder = os.path.join(PRODUCT, edition.name, 'data', 'Skins')
        os.makedirs(os.path.join(folder, 'Images'), exist_ok=True)
        panel(edition).save(os.path.join(folder, 'Images', 'panel-%s.png' % edition.name))
        with open(os.path.join(folder, 'default.xml'), 'w') as out:
            out.write(skin(edition))


if __name__ == '__main__':
    main()
