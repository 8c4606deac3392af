// What the web backend asks of its page (WebPage.js and WebAudio.js, linked with --js-library):
// its settings, its queue of the person's input, the canvas, the cursor, full screen, the frame's
// end and the sound's output.
// Internal to the web backend.
#pragma once

#include <cstdint>

namespace Host {

struct TPageSettings {
    int32_t ScreenWidth = 0; // the page's screen, at least the viewport
    int32_t ScreenHeight = 0;
    int32_t ViewportWidth = 0;
    int32_t ViewportHeight = 0;
    int32_t BitCount = 32;   // depth=
    int32_t ManualClock = 0; // clock=manual
    int32_t StepMs = 10;     // step=
};

enum class TPageEventKind : int32_t {
    None,
    Key,         // A: the key's USB usage (SDL's scan code), B: the letter it types or 0,
                 // C: down, D: repeated, E: NumLock on
    Text,        // Text: what a key typed, UTF-8
    MouseMove,   // A, B: the point in the canvas's box of C x D CSS pixels
    MouseButton, // as MouseMove, and E: the button (0 left, 1 middle, 2 right), F: down
    Wheel,       // as MouseMove, and E: the delta, 120 a notch, positive away from the person
    Focus,       // the canvas took the keyboard focus
    Blur,        // ... and lost it
    Resize       // A, B: the viewport's new size
};

struct TPageEvent {
    int32_t Kind = 0;
    int32_t A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
    char Text[32] = {};
};

} // namespace Host

extern "C" {
// The page's settings; nullptr, or the reason they are refused (allocated with malloc).
char* flipbook_page_settings(Host::TPageSettings* Settings);
// The input script of the page's address (allocated with malloc), or nullptr.
char* flipbook_page_input();
// Shows Message on the page in place of the program; the page's promise fails with it.
void flipbook_page_fail(const char* Message);
// Takes the oldest of the person's events into Event; 0 when there is none.
int32_t flipbook_page_next_event(Host::TPageEvent* Event);
// Sizes the canvas for a picture of Width x Height: scaled into the viewport when FullScreen,
// centred in it when Centred, at its place otherwise.
void flipbook_page_layout(int32_t Width, int32_t Height, int32_t FullScreen, int32_t Centred);
// Puts Width x Height pixels (RGBA bytes) on the canvas.
void flipbook_page_show(const void* Rgba, int32_t Width, int32_t Height);
// The canvas's CSS cursor.
void flipbook_page_cursor(const char* Cursor);
// Asks for the page's full screen (again at the next click or key if refused), or leaves it.
void flipbook_page_full_screen(int32_t On);
// Writes Text (UTF-8) to the page's clipboard if the browser allows it; nothing is answered.
void flipbook_page_clipboard_write(const char* Text);
// The pass numbered Passes is over and its frame shown: sleeps until the next animation frame,
// or with the manual clock until the page asks for more passes.
void flipbook_page_end_pass(int32_t Passes);

// The page's sound output (WebAudio.js): opens it for pieces of Frames frames at Rate, Pieces of
// them ahead, each asked for through FlipbookWebAudioChunk; nullptr, or why it cannot (allocated
// with malloc).
char* flipbook_audio_open(int32_t Rate, int32_t Channels, int32_t Frames, int32_t Pieces);
// 1 when it plays through an AudioWorklet, 0 through a ScriptProcessorNode.
int32_t flipbook_audio_worklet();
// nullptr while it works, else why it stopped (allocated with malloc).
char* flipbook_audio_failure();
void flipbook_audio_close();

// What the program offers the page (window.flipbook) and the host (the end of an idle pass).
void FlipbookWebEndOfIdlePass();
const char* FlipbookWebInput(const char* Script);
int32_t FlipbookWebAudioState();
const char* FlipbookWebAudioStatus();
const float* FlipbookWebAudioChunk();
}
