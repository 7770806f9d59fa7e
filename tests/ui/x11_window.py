# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What window_under_x11.sh does to a window that the X tools cannot do.

  x11_window.py close WINDOW
      Asks the window to close as a window manager's close button does: a
      WM_DELETE_WINDOW message of the WM_PROTOCOLS kind.
  x11_window.py digest WINDOW X Y WIDTH HEIGHT
      Prints a digest of the pixels of that part of the window, to tell
      whether two windows drew it alike.
  x11_window.py focus WINDOW
      Gives the window the keyboard focus, as a window manager does with the
      window that it shows: without one, a new window never becomes active.
  x11_window.py shot WINDOW PNG WIDTH HEIGHT BACKGROUND COLOUR...
      Grabs the window's WIDTH x HEIGHT pixels until its top left pixel has the BACKGROUND colour and
      each COLOUR ("rrggbb") fills at least MIN_PIXELS pixels, or the time is
      up, then saves the last grab as PNG. Exit status 1 when the colours
      never showed.

Only the standard library and the system's libX11, through ctypes: the X
tools at hand (xwininfo, xprop) can neither send a client message nor read
pixels. The AT-SPI test also takes hold_key and click_twice from here, which
give the X server real input through its XTEST extension (libXtst), as a
keyboard and a mouse would.
"""

import ctypes
import hashlib
import struct
import sys
import time
import zlib

MIN_PIXELS = 500
PAINT_DEADLINE_S = 10.0

CLIENT_MESSAGE = 33
Z_PIXMAP = 2
REVERT_TO_PARENT = 2
ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    # Xlib's XEvent is a union padded to 24 longs.
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage; the rest is not read.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


def load_xlib():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    return x


def load_xtest():
    xtest = ctypes.CDLL("libXtst.so.6")
    xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_ulong]
    return xtest


def hold_key(keysym_name, seconds, modifier=None):
    """Holds the key of `keysym_name` down for `seconds`, the server's own
    auto-repeat repeating it, with the `modifier` key held around it."""
    x = load_xlib()
    x.XStringToKeysym.restype = ctypes.c_ulong
    x.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x.XKeysymToKeycode.restype = ctypes.c_ubyte
    x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtest = load_xtest()
    display = x.XOpenDisplay(None)
    keys = [x.XKeysymToKeycode(display, x.XStringToKeysym(name.encode()))
            for name in ([modifier] if modifier else []) + [keysym_name]]
    for key in keys:
        xtest.XTestFakeKeyEvent(display, key, 1, 0)
    x.XSync(display, 0)
    time.sleep(seconds)
    for key in reversed(keys):
        xtest.XTestFakeKeyEvent(display, key, 0, 0)
    x.XSync(display, 0)
    x.XCloseDisplay(display)


def click_twice(left, top, gap_s):
    """Two clicks of mouse button 1 at (`left`, `top`) of the screen,
    `gap_s` seconds apart: a double click when the gap is short."""
    x = load_xlib()
    xtest = load_xtest()
    display = x.XOpenDisplay(None)
    xtest.XTestFakeMotionEvent(display, -1, left, top, 0)
    for click in range(2):
        if click:
            time.sleep(gap_s)
        xtest.XTestFakeButtonEvent(display, 1, 1, 0)
        x.XSync(display, 0)
        time.sleep(0.04)
        xtest.XTestFakeButtonEvent(display, 1, 0, 0)
        x.XSync(display, 0)
    x.XCloseDisplay(display)


def close(x, display, window):
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    if not x.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
        sys.exit("x11_window: the close message could not be sent")
    x.XFlush(display)
    return 0


def focus(x, display, window):
    x.XSetInputFocus(display, window, REVERT_TO_PARENT, 0)  # CurrentTime
    x.XSync(display, 0)
    return 0


def shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def grab(x, display, window, width, height):
    """The window's pixels as rows of (r, g, b) tuples."""
    image = x.XGetImage(display, window, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    img = image.contents
    if img.bits_per_pixel != 32:
        sys.exit("x11_window: %d bits per pixel are not read here" % img.bits_per_pixel)
    raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    order = "<" if img.byte_order == 0 else ">"
    masks = [(img.red_mask, shift_of(img.red_mask)), (img.green_mask, shift_of(img.green_mask)),
             (img.blue_mask, shift_of(img.blue_mask))]
    rows = []
    for y in range(img.height):
        line = struct.unpack_from("%s%dI" % (order, img.width), raw, y * img.bytes_per_line)
        rows.append([tuple((p & m) >> s for m, s in masks) for p in line])
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    scanlines = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(scanlines, 6)))
        png.write(chunk(b"IEND", b""))


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))


def shot(x, display, window, path, background, colours, width, height):
    want_corner = rgb(background)
    wanted = [rgb(c) for c in colours]
    deadline = time.monotonic() + PAINT_DEADLINE_S
    while True:
        x.XSync(display, 0)
        rows = grab(x, display, window, width, height)
        if rows:
            counts = {}
            for row in rows:
                for pixel in row:
                    counts[pixel] = counts.get(pixel, 0) + 1
            corner = rows[2][2]
            if corner == want_corner and all(counts.get(c, 0) >= MIN_PIXELS for c in wanted):
                write_png(path, rows)
                print("x11_window: painted; %s" % ", ".join(
                    "#%s: %d px" % (c, counts.get(rgb(c), 0)) for c in [background] + colours))
                return 0
        if time.monotonic() > deadline:
            if rows:
                write_png(path, rows)
                print("x11_window: not painted as expected: corner #%02x%02x%02x, %s" % (corner + (", ".join(
                    "#%s: %d px" % (c, counts.get(rgb(c), 0)) for c in colours),)))
            else:
                print("x11_window: the window could not be grabbed")
            return 1
        time.sleep(0.2)


def digest(x, display, window, left, top, width, height):
    x.XSync(display, 0)
    rows = grab(x, display, window, left + width, top + height)
    if not rows:
        print("x11_window: the window could not be grabbed")
        return 1
    pixels = bytes(c for row in rows[top:] for pixel in row[left:] for c in pixel)
    print(hashlib.sha256(pixels).hexdigest())
    return 0


def main(argv):
    if len(argv) < 3 or argv[1] not in ("close", "digest", "focus", "shot"):
        sys.exit(__doc__)
    x = load_xlib()
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("x11_window: cannot open the display")
    window = int(argv[2], 0)
    try:
        if argv[1] == "close":
            return close(x, display, window)
        if argv[1] == "focus":
            return focus(x, display, window)
        if argv[1] == "digest" and len(argv) == 7:
            return digest(x, display, window, *(int(a) for a in argv[3:7]))
        if argv[1] != "shot" or len(argv) < 7:
            sys.exit(__doc__)
        return shot(x, display, window, argv[3], argv[6], argv[7:], int(argv[4]), int(argv[5]))
    finally:
        x.XCloseDisplay(display)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
