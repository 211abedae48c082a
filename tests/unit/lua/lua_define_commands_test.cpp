/*
 * Checks how `luasub` and `luacall` fill the table that maps script names to Lua function names,
 * and which hook flags they set. Both commands need an initialized bridge, so the fixture starts
 * one and the last test shuts it down to provoke the error.
 */
#include "lua/lua_define_commands.h"

#include "../define_block_fixture.h"

namespace velmora {
namespace {

class LuaDefineTest : public DefineBlockFixture {
 protected:
  LuaDefineTest() { state.lua.Initialize(); }
};

TEST_F(LuaDefineTest, LuasubAndLuacallFillTheNameTable) {
  RunDefineBlock("luasub MyCommand\nluacall animation\nluacall save");
  const auto& names = state.luaHooks.names;
  EXPECT_EQ(names.size(), 3u);
  // Command names are stored in lower case; callback names get a leading colon, so a command and a
  // callback of the same name have different keys.
  ASSERT_NE(state.luaHooks.Find("mycommand"), nullptr);
  EXPECT_EQ(*state.luaHooks.Find("mycommand"), "VLCOM_mycommand");
  ASSERT_NE(state.luaHooks.Find(":animation"), nullptr);
  EXPECT_EQ(*state.luaHooks.Find(":animation"), "VLCALL_animation");
  EXPECT_NE(state.luaHooks.Find(":save"), nullptr);
  EXPECT_FALSE(state.luaHooks.textHookRegistered);
  EXPECT_FALSE(state.text.tagMode);
}

TEST_F(LuaDefineTest, TextHooksMarkTheTextHookAndTagTurnsOnTagMode) {
  const struct {
    std::string_view callback;
    bool tagMode;
  } cases[] = {{"text", false}, {"text0", false}, {"tag", true}};
  for (const auto& c : cases) {
    // Starting afresh keeps one row's flags from satisfying the next row's checks.
    state.luaHooks = LuaHooks{};
    state.text = TextState{};
    RunDefineBlock("luacall " + std::string(c.callback));
    EXPECT_TRUE(state.luaHooks.textHookRegistered) << c.callback;
    EXPECT_EQ(state.text.tagMode, c.tagMode) << c.callback;
  }
}

TEST_F(LuaDefineTest, RegistrationErrors) {
  const FailureCase cases[] = {
      {"luasub _mine", "エラー", "luasubサブルーチンの一文字目に_は使えません。"},
      {"luasub mine : luasub MINE", "エラー", "luasubの二重登録です。mine"},
      {"luacall text : luacall text", "エラー", "luacallの二重登録です。:text"},
      {"luacall clicked", "エラー", "定義されていないコールバック関数を登録しようとしました。"},
      {"luasub \"mine\"", "構文エラー", "luasubの引数は命令名です。"},
  };
  for (const FailureCase& c : cases) {
    // A failing script can register a name before it stops: `luasub mine : luasub MINE` stores
    // `mine`, then fails because the second name is equal in lower case.
    state.luaHooks = LuaHooks{};
    ExpectFailure(c.script, c.caption, c.message);
  }
}

TEST_F(LuaDefineTest, WithoutARunningBridgeBothCommandsAreErrors) {
  state.lua.Finalize();
  for (const std::string_view script : {"luasub mine", "luacall text"}) {
    ExpectFailure(script, "エラー", "vllua.dllがありません。");
  }
}

}  // namespace
}  // namespace velmora
