#!/usr/bin/env python3
"""xwd2png.py IN.xwd OUT.png [X Y WIDTH HEIGHT]: an X window dump (24/32-bit TrueColor, as Xvfb
makes) as a PNG, optionally cut to a rectangle, with nothing but the standard library."""
import struct
import sys
import zlib

data = open(sys.argv[1], 'rb').read()
header = struct.unpack('>25I', data[:100])
header_size, width, height, bits, bpl = header[0], header[4], header[5], header[11], header[12]
ncolors = header[19]
step = bits // 8
pixels = header_size + ncolors * 12
x0, y0, w, h = (int(v) for v in sys.argv[3:7]) if len(sys.argv) >= 7 else (0, 0, width, height)
w, h = min(w, width - x0), min(h, height - y0)
rows = b''.join(b'\0' + bytes(v for x in range(x0, x0 + w)
                               for v in reversed(data[pixels + y * bpl + step * x: pixels + y * bpl + step * x + 3]))
                for y in range(y0, y0 + h))


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(rows, 6)) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
