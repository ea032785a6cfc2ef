#pragma once

#include <cstdint>

// What the page does for the game: functions of webview/*.js, linked into
// the program with --js-library. Sizes and places are device pixels;
// colours 0xRRGGBB; text UTF-8.
extern "C" {
// The page's title.
void velmor_page_title(const char* title);
// The page's device pixels to a CSS pixel.
double velmor_page_pixel_ratio();
// The page's viewport in CSS pixels, and whether its pointer is a finger
// (webview/page_layout.js).
double velmor_page_view_width();
double velmor_page_view_height();
int velmor_page_touch();
// Sizes the canvas (device pixels, and CSS pixels on the page) and clears it.
void velmor_page_begin(int width, int height, double css_width, double css_height);
void velmor_page_clip(int x, int y, int width, int height);
void velmor_page_unclip();
void velmor_page_fill(int x, int y, int width, int height, uint32_t rgb);
// `pixels`: 0xAARRGGBB, row after row; smoothed when `smooth` is not 0.
void velmor_page_image(int x, int y, int width, int height, const uint32_t* pixels,
                       int source_width, int source_height, int smooth);
// One line centred in the rectangle, in a CSS font.
void velmor_page_text(int x, int y, int width, int height, const char* text, const char* font,
                      uint32_t rgb);
// Makes every pixel of exactly `rgb` fully transparent.
void velmor_page_cut(uint32_t rgb);
// The pointer over the board: a picture (0xAARRGGBB) made for a screen of
// `scale`, with its hot spot, or the page's own arrow when `pixels` is null.
void velmor_page_cursor(const uint32_t* pixels, int width, int height, int hot_x, int hot_y,
                        int scale);
// Whether the board's canvas is transparent (cut away) at the middle of a
// window pixel, of a form of the size given (webview/page_pointer.js).
int velmor_page_transparent(int x, int y, int form_width, int form_height);
// Screen readers are told `text` (a live region of the page).
void velmor_page_say(const char* text);
// The menu's keys, as the page shows them beside the board.
void velmor_page_menu_keys(const char* hint);
// The game has ended: the page says so and offers another.
void velmor_page_closed();
// Calls velmor_shown once the frame being made now has been drawn.
void velmor_page_after_first_frame();
// Draw again at the next frame.
void velmor_page_request_paint();
}
