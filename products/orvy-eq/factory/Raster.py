"""A small anti-aliased raster for the editor's images: straight RGBA pixels in floats, shapes given by signed
distance functions (negative inside), each pixel covered by max(0, min(1, 0.5 - distance)), and a PNG writer
built on zlib. Only what the skin's images need: rectangles, rounded rectangles, circles, arcs and strokes, flat
colours and vertical gradients. Pure Python (Debian's python3 without extra modules)."""

import math
import struct
import zlib


def hex_colour(text):
    """'#RRGGBB' as a tuple of three floats 0..255."""
    text = text.lstrip('#')
    return tuple(float(int(text[i:i + 2], 16)) for i in (0, 2, 4))


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighten(colour, amount):
    return mix(colour, (255.0, 255.0, 255.0), amount)


class Raster:
    def __init__(self, width, height, colour=None):
        self.width = width
        self.height = height
        count = width * height
        fill = colour if colour is not None else (0.0, 0.0, 0.0)
        alpha = 1.0 if colour is not None else 0.0
        self.r = [fill[0]] * count
        self.g = [fill[1]] * count
        self.b = [fill[2]] * count
        self.a = [alpha] * count

    # Compositing: `paint(x, y, cover)` returns the colour at a pixel (a constant or a gradient).
    def _blend(self, index, colour, cover):
        if cover <= 0.0:
            return
        a0 = self.a[index]
        a = cover + a0 * (1.0 - cover)
        if a <= 0.0:
            return
        k0 = a0 * (1.0 - cover)
        self.r[index] = (colour[0] * cover + self.r[index] * k0) / a
        self.g[index] = (colour[1] * cover + self.g[index] * k0) / a
        self.b[index] = (colour[2] * cover + self.b[index] * k0) / a
        self.a[index] = a

    def shape(self, box, distance, paint, opacity=1.0):
        """Covers the pixels of `box` (x0, y0, x1, y1, pixel edges) by the shape of `distance(px, py)` at the
        pixel centres; `paint` is a colour or a function (x, y) -> colour."""
        x0, y0, x1, y1 = box
        x0 = max(0, int(math.floor(x0)) - 1)
        y0 = max(0, int(math.floor(y0)) - 1)
        x1 = min(self.width, int(math.ceil(x1)) + 1)
        y1 = min(self.height, int(math.ceil(y1)) + 1)
        constant = not callable(paint)
        for y in range(y0, y1):
            row = y * self.width
            py = y + 0.5
            for x in range(x0, x1):
                d = distance(x + 0.5, py)
                cover = 0.5 - d
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                self._blend(row + x, paint if constant else paint(x, y), cover * opacity)

    def rect(self, x, y, w, h, paint, opacity=1.0):
        """A pixel-aligned rectangle (integer edges) without distance evaluation."""
        constant = not callable(paint)
        for yy in range(max(0, y), min(self.height, y + h)):
            row = yy * self.width
            for xx in range(max(0, x), min(self.width, x + w)):
                self._blend(row + xx, paint if constant else paint(xx, yy), opacity)

    def rounded_rect(self, x, y, w, h, radius, paint, opacity=1.0):
        cx = x + w / 2.0
        cy = y + h / 2.0
        hx = w / 2.0 - radius
        hy = h / 2.0 - radius

        def distance(px, py):
            qx = abs(px - cx) - hx
            qy = abs(py - cy) - hy
            ox = qx if qx > 0.0 else 0.0
            oy = qy if qy > 0.0 else 0.0
            return math.sqrt(ox * ox + oy * oy) + min(max(qx, qy), 0.0) - radius

        self.shape((x, y, x + w, y + h), distance, paint, opacity)

    def rounded_frame(self, x, y, w, h, radius, fill, border, border_width=1.0):
        """A rounded rectangle filled with `fill` inside a border of `border_width` pixels."""
        self.rounded_rect(x, y, w, h, radius, border)
        b = border_width
        self.rounded_rect(x + b, y + b, w - 2 * b, h - 2 * b, max(0.0, radius - b), fill)

    def circle(self, cx, cy, radius, paint, opacity=1.0):
        self.shape((cx - radius, cy - radius, cx + radius, cy + radius),
                   lambda px, py: math.hypot(px - cx, py - cy) - radius, paint, opacity)

    def ring(self, cx, cy, radius, width, paint, opacity=1.0):
        half = width / 2.0
        self.shape((cx - radius - half, cy - radius - half, cx + radius + half, cy + radius + half),
                   lambda px, py: abs(math.hypot(px - cx, py - cy) - radius) - half, paint, opacity)

    def arc(self, cx, cy, radius, width, start, end, paint, opacity=1.0):
        """An arc with round caps from angle `start` to `end` (degrees, clockwise from straight up)."""
        if end < start:
            start, end = end, start
        half = width / 2.0
        a0 = math.radians(start)
        a1 = math.radians(end)
        ends = [(cx + radius * math.sin(a), cy - radius * math.cos(a)) for a in (a0, a1)]

        def distance(px, py):
            dx = px - cx
            dy = py - cy
            angle = math.atan2(dx, -dy)
            if a0 <= angle <= a1 or a0 <= angle + 2 * math.pi <= a1 or a0 <= angle - 2 * math.pi <= a1:
                return abs(math.hypot(dx, dy) - radius) - half
            return min(math.hypot(px - ex, py - ey) for ex, ey in ends) - half

        self.shape((cx - radius - half, cy - radius - half, cx + radius + half, cy + radius + half), distance,
                   paint, opacity)

    def line(self, x0, y0, x1, y1, width, paint, opacity=1.0):
        """A stroke with round caps between the two points."""
        half = width / 2.0
        vx = x1 - x0
        vy = y1 - y0
        length2 = vx * vx + vy * vy or 1e-12

        def distance(px, py):
            t = ((px - x0) * vx + (py - y0) * vy) / length2
            t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
            return math.hypot(px - (x0 + t * vx), py - (y0 + t * vy)) - half

        self.shape((min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half), distance,
                   paint, opacity)

    def polyline(self, points, width, paint, opacity=1.0):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, width, paint, opacity)

    def paste(self, other, x, y):
        """Composites another raster with its top left corner at (x, y)."""
        for yy in range(other.height):
            ty = y + yy
            if not 0 <= ty < self.height:
                continue
            for xx in range(other.width):
                tx = x + xx
                if not 0 <= tx < self.width:
                    continue
                i = yy * other.width + xx
                self._blend(ty * self.width + tx, (other.r[i], other.g[i], other.b[i]), other.a[i])

    def png(self):
        """The raster as PNG bytes: 8-bit RGBA, straight alpha, no interlace."""
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            base = y * self.width
            for x in range(self.width):
                i = base + x
                rows.extend((_byte(self.r[i]), _byte(self.g[i]), _byte(self.b[i]), _byte(self.a[i] * 255.0)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) +
                chunk(b'IEND', b''))

    def save(self, path):
        with open(path, 'wb') as out:
            out.write(self.png())


def _byte(value):
    v = int(value + 0.5)
    return 0 if v < 0 else (255 if v > 255 else v)


def stack(frames, horizontal=False):
    """Frames of equal size laid one after another into one film strip."""
    w = frames[0].width
    h = frames[0].height
    strip = Raster(w * len(frames), h) if horizontal else Raster(w, h * len(frames))
    for i, frame in enumerate(frames):
        for y in range(h):
            for x in range(w):
                s = y * w + x
                t = (y * strip.width + x + i * w) if horizontal else ((y + i * h) * w + x)
                strip.r[t] = frame.r[s]
                strip.g[t] = frame.g[s]
                strip.b[t] = frame.b[s]
                strip.a[t] = frame.a[s]
    return strip
