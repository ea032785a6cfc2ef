#pragma once

// What the page does for the reader's structure and the finder's inputs:
// functions of webview/page_reader.js, linked with --js-library. Elements
// are numbered by their records' creation order, -1 for the form's; text is
// UTF-8.
extern "C" {
// Makes the element of a record: a <div> or an <input> (`element`), stacked
// `stack` high among the others (the board's paint order), whatever their
// order for a reader.
void velmor_reader_make(int index, const char* element, int stack);
// Sets each named attribute to its value, or takes it away where the value
// is null; "text" is the element's text.
void velmor_reader_set(int index, const char* const* names, const char* const* values, int count);
// Places an element in hundredths of the form's width and height.
void velmor_reader_place(int index, double left, double top, double width, double height);
// Gives the page's focus to an element, or to the board for -1.
void velmor_reader_focus(int index);
// Has the page call velmor_reader_update once what runs now is over.
void velmor_reader_later();
// Sets up an element as the finder's input: its font (a CSS font whose size
// is in hundredths of the board's width), what a phone's Enter key is to
// show, whether it is read-only.
void velmor_input_setup(int index, const char* font, const char* enter, int read_only);
// Shows `text` in the input, its caret at `caret` (UTF-16 units).
void velmor_input_show(int index, const char* text, int caret);
// Writes a character's capitals by the browser's rules into `out`; their
// length in bytes.
int velmor_page_upper(const char* character, char* out, int capacity);
}
