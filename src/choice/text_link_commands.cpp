/*
 * Script commands that work on the text window's list of links: they set numbering, colours and
 * hover commands, wait for a link to be chosen, and read or redraw links afterwards. Two ways of
 * naming a link occur and must not be mixed: scripts pass a link's number, which is searched for,
 * while `returned` is an index into the list, with -1 for none.
 */
#include "choice/text_link_commands.h"

#include <algorithm>

#include "choice/button_highlight.h"
#include "choice/button_wait.h"
#include "interp/command_targets.h"

namespace velmora {
namespace {

TextLinks& Links(EngineState& state) { return state.textWindow.links; }

void TextLinkHoverCommand(EngineState& state) {
  const int32_t number = ReadNumber(state);
  ExpectComma(state.script);
  const ByteString command = ReadStringArgument(state);
  // Goes through the whole list, so links sharing a number all get the command.
  for (TextLink& link : Links(state).links) {
    if (link.number == number) link.hoverCommand = command;
  }
}

void TextButtonWait(EngineState& state) {
  // The target is read before the wait, and the variable is written once the wait has returned.
  const int n = ReadNumericTarget(state, "textbtnwaitの第一引数は数字変数です。");
  NumericVariable(state, n) = RunButtonWait(state, ButtonWaitMode::Text);
}

// Ends a wait on the page's links without waiting: they are forgotten.
void ForgetLinksWait(EngineState& state) {
  const int n = ReadNumericTarget(state, "tbtnwaitの第一引数は数字変数です。");
  NumericVariable(state, n) = 0;
  Links(state).links.clear();
  // The index would otherwise point into the list just emptied.
  Links(state).returned = -1;
}

// Numbering starts there now as well as after each page clear.
void FirstLinkNumber(EngineState& state) {
  Links(state).firstNumber = ReadNumber(state);
  Links(state).nextNumber = Links(state).firstNumber;
}

void LinksAreNotButtons(EngineState& state) { Links(state).areButtons = false; }

void EraseReturnedLink(EngineState& state) {
  const TextLinks& links = Links(state);
  // The list may have been emptied or shortened since the index was stored, so both ends are
  // checked.
  if (links.returned < 0 || static_cast<size_t>(links.returned) >= links.links.size()) return;
  ShowTextLink(state, links.links[static_cast<size_t>(links.returned)], links.colour);
}

void LinkText(EngineState& state) {
  const int n = ReadStringTarget(state, "gettextbtnstrの第１引数は文字変数です。");
  ExpectComma(state.script);
  const int32_t number = ReadNumber(state);
  const std::vector<TextLink>& links = Links(state).links;
  const auto link =
      std::find_if(links.begin(), links.end(), [&](const TextLink& candidate) { return candidate.number == number; });
  // The first link with the number supplies the text; when none has it, the variable becomes
  // empty.
  StringVariable(state, n) = link != links.end() ? link->text : ByteString();
}

void LinkColor(EngineState& state) {
  Links(state).colour = ReadColour(state);
  ExpectComma(state.script);
  Links(state).hoverColour = ReadColour(state);
}

constexpr CommandRow kCommands[] = {
    {"textexbtn", TextLinkHoverCommand}, {"textbtnwait", TextButtonWait},    {"tbtnwait", ForgetLinksWait},
    {"textbtnstart", FirstLinkNumber},   {"textbtnoff", LinksAreNotButtons}, {"erasetextbtn", EraseReturnedLink},
    {"gettextbtnstr", LinkText},         {"linkcolor", LinkColor},
};

}  // namespace

std::span<const CommandRow> TextLinkCommands() { return kCommands; }

}  // namespace velmora
