/*
 * Draws the debug panel with Dear ImGui and decides which SDL events the panel keeps. Input and
 * drawing meet in a frame: TakeEvent hands the event to ImGui and, for mouse and keyboard input,
 * calls Draw, which looks for new log characters, rebuilds the font atlas if it is stale, then
 * builds and renders the open windows. The windows edit the caller's DebugPanel directly, so what
 * a click changes is there once Draw returns.
 */
#include "platform/sdl/debug_overlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "platform/fonts/font_faces.h"
#include "platform/text_encoding.h"

namespace velmora::platform {
namespace {

constexpr float kFontPixels = 14.0f;
static_assert(sizeof(ImWchar) == sizeof(unsigned short), "glyph ranges are kept as 16-bit characters");

// The panel's text uses the face the engine's text falls back to.
std::string JapaneseFontFile() {
  const FontFace* face = FindFontFace(Utf8ToSjis("ＭＳ ゴシック"));
  // An empty path makes RebuildFont use ImGui's built-in font.
  return face != nullptr ? FontFaceFile(*face) : std::string();
}

// The code points of UTF-8 text; malformed bytes are skipped.
std::u32string CodePoints(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // A stray continuation byte (0x80 to 0xBF) gets length 0 and a sequence cut off by the end of
    // the text fails the size test; both advance by one byte.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: E3 81 82 has length 3, so 0xE3 & 0x0F is 3, and
    // two six-bit steps give U+3042.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(length);
  }
  return out;
}

void DrawViewerControls(DebugPanel& panel) {
  ImGui::InputInt("変数番号", &panel.viewerVariable);
  if (panel.readVariable) ImGui::Text("現在の値: %d", panel.readVariable(panel.viewerVariable));
  ImGui::InputInt("新しい値", &panel.viewerValue);
  // The variable is not written here: the pair waits in storeRequest, and a second press replaces
  // it.
  if (ImGui::Button("設定")) panel.storeRequest = std::make_pair(panel.viewerVariable, panel.viewerValue);
}

void DrawTraceWindow(DebugPanel& panel, bool scrollToEnd) {
  ImGui::SetNextWindowSize(ImVec2(420, 300), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("デバッグウィンドウ", &panel.open)) {
    ImGui::BeginChild("log", ImVec2(0, 120), true);
    ImGui::TextUnformatted(panel.logUtf8.c_str(), panel.logUtf8.c_str() + panel.logUtf8.size());
    // Scrolling only when the log changed lets the user read older lines in between.
    if (scrollToEnd) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::Checkbox("ステップ実行", &panel.stepExecution);
    if (ImGui::CollapsingHeader("変数ビューア")) DrawViewerControls(panel);
  }
  // ImGui needs End even when Begin returned false for a collapsed window.
  ImGui::End();
}

void DrawVariableViewer(DebugPanel& panel) {
  ImGui::SetNextWindowSize(ImVec2(260, 120), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("変数ビューア", &panel.viewerOpen)) DrawViewerControls(panel);
  ImGui::End();
}

}  // namespace

DebugOverlay::DebugOverlay(SDL_Window* window, void* glContext) : window_(window), fontPath_(JapaneseFontFile()) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing of the panel is kept between runs
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 130");
}

DebugOverlay::~DebugOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugOverlay::TakeEvent(const SDL_Event& event, DebugPanel& panel) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  // The panel sees input only frame by frame: each event gets a frame of its
  // own, so a press and its release in one batch still make a click, and
  // whether the pointer is over the panel is known for the next event.
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: {
      // Draw updates the capture flag behind `io`, so the value from before the event is saved
      // first. Either one being true keeps the event.
      const bool overPanel = io.WantCaptureMouse;
      Draw(panel);
      return overPanel || io.WantCaptureMouse;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: {
      // Only the state before the frame counts, so the Enter that finishes an edit still belongs
      // to the panel.
      const bool typing = io.WantCaptureKeyboard;
      Draw(panel);
      return typing;
    }
    default:
      return false;
  }
}

// Characters the log shows that the atlas lacks are added, so every kanji
// of a trace line appears.
void DebugOverlay::AddMissingGlyphs(const std::string& utf8) {
  const ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
  for (const char32_t c : CodePoints(utf8)) {
    // ImWchar holds 16 bits, so characters above U+FFFF cannot be added.
    if (c > 0xFFFF || c < 0x80) continue;
    const bool known = font != nullptr && font->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
    // The list is searched too, because a character the font file lacks stays unknown after a
    // rebuild and would otherwise trigger another at each log change.
    if (known || extraCharacters_.find(c) != std::u32string::npos) continue;
    extraCharacters_.push_back(c);
    fontStale_ = true;
  }
}

void DebugOverlay::RebuildFont() {
  ImGuiIO& io = ImGui::GetIO();
  // Clearing comes first: the old atlas configuration points into ranges_, which is refilled
  // below.
  io.Fonts->Clear();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesJapanese());
  for (const char32_t c : extraCharacters_) builder.AddChar(static_cast<ImWchar>(c));
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  ranges_.assign(built.begin(), built.end());
  if (fontPath_.empty() ||
      io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), kFontPixels, nullptr, ranges_.data()) == nullptr) {
    io.Fonts->AddFontDefault();
  }
  io.Fonts->Build();
  // The backend's texture still holds the old atlas, so it is replaced along with it.
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
  fontStale_ = false;
}

void DebugOverlay::Draw(DebugPanel& panel) {
  const bool logChanged = panel.logVersion != logVersionSeen_;
  logVersionSeen_ = panel.logVersion;
  if (logChanged) AddMissingGlyphs(panel.logUtf8);
  // This must precede NewFrame, since ImGui locks the atlas while a frame is being built.
  if (fontStale_) RebuildFont();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (panel.open) DrawTraceWindow(panel, logChanged);
  if (panel.viewerOpen) DrawVariableViewer(panel);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace velmora::platform
