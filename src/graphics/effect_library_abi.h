/* The calling contract of effect libraries (effect type 99), for their
   authors as well as for the engine. A library exports

     void Effect(VelmEffectWindow* window, const VelmEffectPicture* display,
                 const VelmEffectPicture* screen, uint8_t* displayPixels,
                 uint8_t* screenPixels, const int32_t* rect,
                 const char* parameters, int32_t durationMs);

   display is the picture the window shows now, screen the new one; both are
   24-bit, blue-green-red, rows bottom-up. rect points at left, top, right,
   bottom (inclusive, top-left origin, within the screen). parameters is the
   text after the `/` of the effect's name, empty when there is none. The
   library draws its frames with window->show, keeps its time with
   window->now and window->sleep, and returns when the transition is done;
   the engine then shows the new picture in rect itself. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VelmEffectPicture {
  int32_t width;
  int32_t height;
  int32_t stride; /* bytes per row */
} VelmEffectPicture;

typedef struct VelmEffectWindow VelmEffectWindow;
struct VelmEffectWindow {
  void* engine;
  /* Shows a picture of the display's size and layout in the window, then
     lets the window handle the messages that wait. */
  void (*show)(VelmEffectWindow* window, const uint8_t* pixels);
  uint32_t (*now)(VelmEffectWindow* window); /* milliseconds */
  void (*sleep)(VelmEffectWindow* window, uint32_t ms);
};

typedef void (*VelmEffectFunction)(VelmEffectWindow* window, const VelmEffectPicture* display,
                                   const VelmEffectPicture* screen, uint8_t* displayPixels, uint8_t* screenPixels,
                                   const int32_t* rect, const char* parameters, int32_t durationMs);

#ifdef __cplusplus
}
#endif
