#!/usr/bin/env python3
"""Draws dialog.png, the expected picture of the ten-view dialog in LayerTest, straight
with pycairo (python3-cairo): every shape placed by hand, without the client's code.
Run from this folder: python3 make_dialog_reference.py"""
import math
import cairo

W, H = 200, 150
surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
cr = cairo.Context(surface)


def rounded(x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def four_colours():
    # 20x20: red, green / blue, yellow quadrants (premultiplied BGRA, all opaque).
    img = cairo.ImageSurface(cairo.FORMAT_ARGB32, 20, 20)
    data = img.get_data()
    stride = img.get_stride()
    for y in range(20):
        for x in range(20):
            r, g, b = ((255, 0, 0), (0, 255, 0))[x >= 10] if y < 10 else ((0, 0, 255), (255, 255, 0))[x >= 10]
            o = y * stride + 4 * x
            data[o:o + 4] = bytes((b, g, r, 255))
    img.mark_dirty()
    return img


def image(img, x, y, w, h):
    cr.save()
    cr.translate(x, y)
    cr.scale(w / 20, h / 20)
    cr.set_source_surface(img, 0, 0)
    cr.get_source().set_extend(cairo.EXTEND_PAD)
    cr.rectangle(0, 0, 20, 20)
    cr.fill()
    cr.restore()


# 1. the root view's grey
cr.set_source_rgb(0.9, 0.9, 0.9)
cr.paint()
# 2. the panel: white, corners of 12
cr.set_source_rgb(1, 1, 1)
rounded(10, 10, 180, 130, 12)
cr.fill()
# 3. the header strip at (10, 10) in the panel
cr.set_source_rgb(0.2, 0.4, 0.8)
cr.rectangle(20, 20, 160, 20)
cr.fill()
# 4. the image stretched over 40x40
quad = four_colours()
image(quad, 20, 50, 40, 40)
# 5. the image fitted into 60x40: 40x40, centred
image(quad, 80, 50, 40, 40)
# 6. red at half opacity
cr.set_source_rgba(1, 0, 0, 0.5)
cr.rectangle(140, 50, 40, 40)
cr.fill()
# 7. a green 30x30 square turned 45 degrees about its centre (35, 115)
cr.save()
cr.translate(35, 115)
cr.rotate(math.pi / 4)
cr.set_source_rgb(0, 1, 0)
cr.rectangle(-15, -15, 30, 30)
cr.fill()
cr.restore()
# 8. yellow 40x30 at (70, 100), cutting 9. its blue child at (90, 110, 40, 40)
cr.set_source_rgb(1, 1, 0)
cr.rectangle(70, 100, 40, 30)
cr.fill()
cr.set_source_rgb(0, 0, 1)
cr.rectangle(90, 110, 20, 20)
cr.fill()
# 10. the slider at (120, 105, 60, 20), value 0.5: a 4-high track split at the thumb's
# centre 120 + 23 / 2 + (60 - 23) * 0.5 = 150, a 23-wide disc there
cr.set_source_rgb(0, 0.48, 1)
rounded(120, 113, 30, 4, 2)
cr.fill()
cr.set_source_rgb(0.72, 0.72, 0.72)
rounded(150, 113, 30, 4, 2)
cr.fill()
cr.arc(150, 115, 11, 0, 2 * math.pi)
cr.set_source_rgb(1, 1, 1)
cr.fill_preserve()
cr.set_source_rgb(0.6, 0.6, 0.6)
cr.set_line_width(1)
cr.stroke()
# the panel's 2-wide blue border, over its content
cr.set_source_rgb(0, 0, 1)
cr.set_line_width(2)
rounded(11, 11, 178, 128, 11)
cr.stroke()

surface.write_to_png("dialog.png")
