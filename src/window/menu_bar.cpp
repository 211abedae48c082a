/*
 * Builds the bar as a tree of MenuItem values: Item makes a command leaf and Popup a nested list,
 * both converting their text with Sjis. StandardMenuBar returns the tree by value, so the caller
 * owns it and may edit it freely.
 */
#include "window/menu_settings.h"

namespace velmora {
namespace {

MenuItem Item(std::string_view text, int32_t id, bool checked = false) {
  return MenuItem{.text = Sjis(text), .id = id, .checked = checked};
}

MenuItem Popup(std::string_view text, std::vector<MenuItem> items) {
  return MenuItem{.text = Sjis(text), .popup = true, .items = std::move(items)};
}

}  // namespace

std::vector<MenuItem> StandardMenuBar() {
  MenuItem fonts = Popup("フォント", {Item("デフォルト", kMenuFontDefault)});
  // Popup does not set this flag, so the entry is built apart and then moved into second place on
  // the bar.
  fonts.listsFonts = true;
  return {
      Popup("画面", {Item("フルスクリーン", 40002), Item("ウィンドウ", 40003, true)}),
      std::move(fonts),
      Popup("表示形式", {Item("デフォルト", 40008, true), Item("一ページごと", 40007)}),
      Popup("文字速度", {Item("低速", 40014), Item("普通", 40015, true), Item("高速", 40016)}),
      Popup("ボリューム", {Item("オン", 40017, true), Item("オフ", 40018), Item("ボリューム", 40024)}),
      Item("選択肢まで進む", 40006),
      Item("オートモード", 40019),
      Popup("CD-DA",
            {Item("演奏ドライブ選択", 40020), Popup("CD-DA再生", {Item("オン", 40021, true), Item("オフ", 40022)})}),
      Item("バージョン情報", 40005),
      Item("終了", 40001),
  };
}

}  // namespace velmora
