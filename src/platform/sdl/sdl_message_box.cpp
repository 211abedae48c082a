/*
 * Turns a message box request into SDL's icon and button data, shows the box and maps the chosen
 * button's id back to a result. The two-button layouts share one pair of ids, so the requested
 * layout decides at the end whether an id means Yes or OK. When SDL reports a failure, the text is
 * printed and a substitute id goes through the same mapping.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace velmora::platform {
namespace {

// The lone OK button has id 0 instead, which is not looked at afterwards.
constexpr int kYesId = 1;
constexpr int kNoId = 2;

// SDL has no question icon; information is the closest.
Uint32 IconFlags(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::Warning:
      return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::Question:
    case MessageBoxIcon::Information:
      return SDL_MESSAGEBOX_INFORMATION;
    case MessageBoxIcon::None:
      // No icon flag is set, which leaves just the button order flag in the box data.
      break;
  }
  return 0;
}

}  // namespace

MessageBoxResult ShowSdlMessageBox(SDL_Window* owner, std::string_view captionUtf8, std::string_view textUtf8,
                                   MessageBoxButtons buttons, MessageBoxIcon icon) {
  // SDL expects null-terminated strings, which a string_view does not promise. The copies stay
  // alive until the call returns.
  const std::string caption(captionUtf8);
  const std::string text(textUtf8);
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYesId, "Yes"},
                                            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoId, "No"}};
  const SDL_MessageBoxButtonData okCancel[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYesId, "OK"},
                                               {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoId, "Cancel"}};
  const bool question = buttons != MessageBoxButtons::Ok;
  const SDL_MessageBoxData data{IconFlags(icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                owner,
                                caption.c_str(),
                                text.c_str(),
                                question ? 2 : 1,
                                buttons == MessageBoxButtons::YesNo ? yesNo
                                : question                          ? okCancel
                                                                    : ok,
                                nullptr};
  int chosen = -1;
  // A box that cannot be shown takes its default button, so that a question
  // nobody could see never holds the game (a close that cannot be confirmed).
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    std::fprintf(stderr, "velmora: cannot show a message box (%s)\n[%s]\n%s\n", SDL_GetError(), caption.c_str(),
                 text.c_str());
    chosen = kYesId;
  }
  if (!question) return MessageBoxResult::Ok;
  // Only kYesId gives the positive answer; kNoId, or the initial -1 if SDL leaves it, gives Cancel
  // here and No below.
  if (buttons == MessageBoxButtons::OkCancel) return chosen == kYesId ? MessageBoxResult::Ok : MessageBoxResult::Cancel;
  return chosen == kYesId ? MessageBoxResult::Yes : MessageBoxResult::No;
}

}  // namespace velmora::platform
