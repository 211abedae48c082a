/*
 * Drives LuaBridge as the engine does: register C++ functions, run Lua source or call Lua globals,
 * then read the results off the Lua stack. Failures take two paths. A Lua error makes DoString,
 * Call or ParamCall return false and leaves its text in LastError, while a C++ exception thrown by
 * a registered function must come out of that same call as the original type. Stack depth is
 * checked after either path, since a leftover value would shift the indexes used later. The
 * fixture publishes its bridge through gBridge, which has to be set before Lua calls a registered
 * function.
 */
#include "lua/lua_bridge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::lua {
namespace {

// Engine functions are plain function pointers; like the engine, they reach
// the bridge through one global.
LuaBridge* gBridge = nullptr;
// Shared by the registered functions that hold a Guard; SetUp and the loops set it back to zero
// before counting.
int gGuardsDestroyed = 0;

// Counts how many locals of engine functions were destroyed when a Lua error
// or a C++ exception left the function.
struct Guard {
  ~Guard() { ++gGuardsDestroyed; }
};

// Shaped like the engine's fatal error: not derived from std::exception.
struct EngineFatal {
  std::string message;
};

// Add(a, b) -> a + b, "sum"; raises a Lua error on wrong arguments.
int Add(LuaHandle* state) {
  Guard guard;
  // The count is tested first, so `Add(1, 2, 3)` fails although its first two arguments are
  // numbers. Error leaves by unwinding, so the pushes below are reached only with two numeric
  // arguments.
  if (gBridge->GetTop(state) != 2 || !gBridge->IsNumber(state, 1) || !gBridge->IsNumber(state, 2)) {
    gBridge->Error(state, "Addの引数が間違っています。Add(a,b)");
  }
  gBridge->PushInteger(state, gBridge->ToInteger(state, 1) + gBridge->ToInteger(state, 2));
  gBridge->PushString(state, "sum");
  // The return value tells Lua how many values on top of the stack are results, in push order:
  // `Add(40, 2)` yields 42, then "sum".
  return 2;
}

int ThrowRuntimeError(LuaHandle*) {
  Guard guard;
  throw std::runtime_error("engine failure");
}

int ThrowEngineFatal(LuaHandle*) {
  Guard guard;
  throw EngineFatal{"fatal from the engine"};
}

// RunLua(source) -> success flag: the bridge entered again from Lua.
int RunLua(LuaHandle* state) {
  const std::string source = gBridge->ToString(state, 1);
  // Lua gets only the flag; the text of a failed inner run remains readable through LastError. A
  // C++ exception from the inner run passes straight through this function.
  gBridge->PushBoolean(state, gBridge->DoString(source));
  return 1;
}

// Shift-JIS text with a trail byte 0x5C (a backslash) and an embedded NUL.
const std::string kSjisBytes("\x81\x40\x82\xA0\x95\x5C\x00\x41", 8);

class LuaBridgeTest : public ::testing::Test {
 protected:
  // Initialize creates the Lua state that the registrations go into, so it comes first.
  void SetUp() override {
    bridge.Initialize();
    gBridge = &bridge;
    gGuardsDestroyed = 0;
    bridge.Register("Add", &Add);
    bridge.Register("ThrowRuntimeError", &ThrowRuntimeError);
    bridge.Register("ThrowEngineFatal", &ThrowEngineFatal);
    bridge.Register("RunLua", &RunLua);
  }
  // The bridge member is destroyed after TearDown, so the global is cleared before it could
  // dangle.
  void TearDown() override { gBridge = nullptr; }

  LuaHandle* L() { return bridge.GetL(); }

  // The value of a Lua expression, left on top of the stack.
  void PushValue(const std::string& expression) {
    // The value travels through the global `value` because DoString leaves nothing on the stack. A
    // failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(bridge.DoString("value = " + expression)) << bridge.LastError();
    bridge.GetGlobal(L(), "value");
  }

  LuaBridge bridge;
};

TEST(LuaBridgeLifetimeTest, LoadedBetweenInitializeAndFinalize) {
  // A bridge of its own, because the fixture's is already initialized when a test body starts.
  LuaBridge bridge;
  EXPECT_FALSE(bridge.Loaded());
  EXPECT_EQ(bridge.GetL(), nullptr);
  bridge.Initialize();
  EXPECT_TRUE(bridge.Loaded());
  EXPECT_NE(bridge.GetL(), nullptr);
  // Shows that Initialize opens the standard libraries as well as creating the state.
  EXPECT_TRUE(bridge.DoString("assert(string.format and table.concat and math.floor and io and os)"));
  bridge.Finalize();
  EXPECT_FALSE(bridge.Loaded());
  bridge.Initialize();  // a fresh state after a Finalize
  EXPECT_TRUE(bridge.DoString("assert(value == nil)"));
}

TEST_F(LuaBridgeTest, DoStringReportsSuccessOrTheErrorMessage) {
  struct Case {
    std::string source;
    bool ok;
    std::string errorPart;  // empty when the run succeeds
  };
  // Lua names a chunk loaded from a string after its source, which is why the syntax error is
  // expected to quote `value = = 1` before the line number.
  const std::vector<Case> cases = {
      {"value = 1 + 1", true, ""},
      {"value = = 1", false, "[string \"value = = 1\"]:1:"},
      {"error('custom message')", false, "custom message"},
      {"error({})", false, "error object is not a string"},
      {"undefinedFunction()", false, "attempt to call global 'undefinedFunction'"},
      {"local t = nil; return t.x", false, "attempt to index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(bridge.DoString(c.source), c.ok);
    // An empty errorPart is found at position 0 of any string, so for successful rows this check
    // passes whatever LastError holds.
    EXPECT_NE(bridge.LastError().find(c.errorPart), std::string::npos) << bridge.LastError();
    // Neither the results of a good run nor the error object of a bad one may stay on the stack.
    EXPECT_EQ(bridge.GetTop(L()), 0);
  }
}

TEST_F(LuaBridgeTest, RegisteredFunctionTakesArgumentsAndReturnsResults) {
  ASSERT_TRUE(bridge.DoString("total, label = Add(40, 2)")) << bridge.LastError();
  bridge.GetGlobal(L(), "total");
  bridge.GetGlobal(L(), "label");
  // `total` was pushed first, so it lies below `label`, at -2.
  EXPECT_EQ(bridge.ToInteger(L(), -2), 42);
  EXPECT_EQ(bridge.ToString(L(), -1), "sum");
  // A normal return destroys the Guard too, so one call counts one.
  EXPECT_EQ(gGuardsDestroyed, 1);
}

TEST_F(LuaBridgeTest, ErrorFromRegisteredFunctionCarriesItsExactMessage) {
  const std::string message = "Addの引数が間違っています。Add(a,b)";
  // No argument, too few, a wrong type in either place, and too many. The string is 'x' because
  // Lua would accept a numeric string such as '1' as a number.
  for (const std::string arguments : {"", "1", "'x', 1", "1, {}", "1, 2, 3"}) {
    SCOPED_TRACE(arguments);
    gGuardsDestroyed = 0;
    EXPECT_FALSE(bridge.DoString("Add(" + arguments + ")"));
    // Compared whole: no chunk name or line number may precede the text, unlike a plain Lua
    // `error('...')`, which adds its position.
    EXPECT_EQ(bridge.LastError(), message);
    // The Lua error unwound through the engine function and ran its destructors.
    EXPECT_EQ(gGuardsDestroyed, 1);
    // Lua code can catch it like any Lua error.
    ASSERT_TRUE(bridge.DoString("ok, message = pcall(function() Add(" + arguments + ") end)"))
        << bridge.LastError();
    bridge.GetGlobal(L(), "ok");
    bridge.GetGlobal(L(), "message");
    // pcall returns its success flag first and the message second, hence -2 and -1.
    EXPECT_FALSE(bridge.ToBoolean(L(), -2));
    EXPECT_EQ(bridge.ToString(L(), -1), message);
    // Drops the two globals just read, so that the next round starts from an empty stack.
    bridge.SetTop(L(), 0);
  }
}

TEST_F(LuaBridgeTest, CallRunsGlobalFunctionsAndReportsFailures) {
  ASSERT_TRUE(
      bridge.DoString("function Pair() return 7, 'seven' end\n"
                      "function Fails() error('failed inside') end\n"
                      "notAFunction = 5"));
  // The second argument is the number of results to leave on the stack; here 7 goes below 'seven'.
  ASSERT_TRUE(bridge.Call("Pair", 2));
  EXPECT_EQ(bridge.GetTop(L()), 2);
  EXPECT_EQ(bridge.ToInteger(L(), -2), 7);
  EXPECT_EQ(bridge.ToString(L(), -1), "seven");
  bridge.SetTop(L(), 0);

  struct Case {
    const char* name;
    std::string errorPart;
  };
  for (const Case& c : {Case{"Missing", "attempt to call"}, Case{"notAFunction", "attempt to call"},
                        Case{"Fails", "failed inside"}}) {
    SCOPED_TRACE(c.name);
    // One result is requested, yet a failed call must leave none, not even a nil in its place.
    EXPECT_FALSE(bridge.Call(c.name, 1));
    EXPECT_NE(bridge.LastError().find(c.errorPart), std::string::npos) << bridge.LastError();
    EXPECT_EQ(bridge.GetTop(L()), 0);
  }
}

TEST_F(LuaBridgeTest, ParamCallPassesStringArgumentsBinarySafe) {
  ASSERT_TRUE(bridge.DoString("function Echo(s, n) return s .. '!', #s, s:byte(1), n end"));
  // ParamCall expects the function on the stack first and its arguments above it in order. It
  // takes them off and leaves the requested number of results.
  bridge.GetGlobal(L(), "Echo");
  bridge.PushString(L(), kSjisBytes);
  bridge.PushNumber(L(), 2.5);
  ASSERT_TRUE(bridge.ParamCall(2, 4)) << bridge.LastError();
  // Positive indexes count from the bottom, so the four results sit at 1 to 4 in return order. The
  // length must be 8: treating the text as a C string would stop at the NUL and give 6.
  EXPECT_EQ(bridge.ToString(L(), 1), kSjisBytes + "!");
  EXPECT_EQ(bridge.ToInteger(L(), 2), static_cast<int>(kSjisBytes.size()));
  EXPECT_EQ(bridge.ToInteger(L(), 3), 0x81);
  EXPECT_DOUBLE_EQ(bridge.ToNumber(L(), 4), 2.5);
  bridge.SetTop(L(), 0);

  bridge.GetGlobal(L(), "Echo");  // Echo(nil) fails on the concatenation
  EXPECT_FALSE(bridge.ParamCall(0, 1));
  EXPECT_NE(bridge.LastError().find("attempt to concatenate"), std::string::npos) << bridge.LastError();
  EXPECT_EQ(bridge.GetTop(L()), 0);
}

TEST_F(LuaBridgeTest, ShiftJisBytesPassThroughSourceAndErrors) {
  // A trail byte 0x5C inside a literal is doubled by the engine's source
  // preparation, so Lua reads one backslash back.
  ASSERT_TRUE(bridge.DoString("value = '\x81\x40\x95\x5C\x5C'"));
  bridge.GetGlobal(L(), "value");
  EXPECT_EQ(bridge.ToString(L(), -1), "\x81\x40\x95\x5C");
  bridge.SetTop(L(), 0);

  // Level 0 keeps Lua from adding a position, so LastError can be compared with the raw bytes,
  // including the NUL.
  ASSERT_TRUE(bridge.DoString("function Raise(s) error(s, 0) end"));
  bridge.GetGlobal(L(), "Raise");
  bridge.PushString(L(), kSjisBytes);
  EXPECT_FALSE(bridge.ParamCall(1, 0));
  EXPECT_EQ(bridge.LastError(), kSjisBytes);
}

TEST_F(LuaBridgeTest, GetTopAndSetTop) {
  EXPECT_EQ(bridge.GetTop(L()), 0);
  bridge.PushInteger(L(), 1);
  bridge.PushString(L(), "two");
  bridge.PushBoolean(L(), true);
  EXPECT_EQ(bridge.GetTop(L()), 3);
  bridge.SetTop(L(), 1);
  EXPECT_EQ(bridge.GetTop(L()), 1);
  EXPECT_EQ(bridge.ToInteger(L(), -1), 1);
  bridge.SetTop(L(), 3);  // grows with nils
  EXPECT_TRUE(bridge.IsNil(L(), -1));
  bridge.SetTop(L(), 0);
  EXPECT_EQ(bridge.GetTop(L()), 0);
}

TEST_F(LuaBridgeTest, GetTableReadsEntriesAndPopRemovesThem) {
  PushValue("{10, 'b', 3.5, key = true}");
  ASSERT_TRUE(bridge.IsTable(L(), -1));
  bridge.PushInteger(L(), 1);
  // With the key on top, the table is at -2. GetTable replaces the key with the value found, so
  // one Pop afterwards brings the stack back to the table alone.
  bridge.GetTable(L(), -2);
  EXPECT_EQ(bridge.ToInteger(L(), -1), 10);
  bridge.Pop(L());
  bridge.PushInteger(L(), 2);
  bridge.GetTable(L(), -2);
  EXPECT_EQ(bridge.ToString(L(), -1), "b");
  bridge.Pop(L());
  bridge.PushInteger(L(), 3);
  bridge.GetTable(L(), 1);  // a positive index reaches the same table
  EXPECT_DOUBLE_EQ(bridge.ToNumber(L(), -1), 3.5);
  bridge.Pop(L());
  bridge.PushString(L(), "key");
  bridge.GetTable(L(), -2);
  EXPECT_TRUE(bridge.IsBoolean(L(), -1));
  EXPECT_TRUE(bridge.ToBoolean(L(), -1));
  bridge.Pop(L());
  // A missing key gives nil, not an error, and that nil fills a stack slot that must be popped
  // like any other value.
  bridge.PushInteger(L(), 9);
  bridge.GetTable(L(), -2);
  EXPECT_TRUE(bridge.IsNil(L(), -1));
  bridge.Pop(L());
  EXPECT_EQ(bridge.GetTop(L()), 1);
}

TEST_F(LuaBridgeTest, TypeChecksAndConversionsFollowLua) {
  struct Case {
    std::string expression;
    bool isNumber, isString, isTable, isBoolean, isNil;
    int integer;
    std::string text;
    bool truth;
  };
  // Numbers also count as strings, and numeric strings as numbers. ToInteger drops the fraction,
  // so -3.75 gives -3; values that can't be converted give 0 or an empty string. Only nil and
  // false are untrue, so 'abc' and {} are true.
  const std::vector<Case> cases = {
      {"42", true, true, false, false, false, 42, "42", true},
      {"-3.75", true, true, false, false, false, -3, "-3.75", true},
      {"'12'", true, true, false, false, false, 12, "12", true},
      {"'abc'", false, true, false, false, false, 0, "abc", true},
      {"{}", false, false, true, false, false, 0, "", true},
      {"true", false, false, false, true, false, 0, "", true},
      {"false", false, false, false, true, false, 0, "", false},
      {"nil", false, false, false, false, true, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    PushValue(c.expression);
    EXPECT_EQ(bridge.IsNumber(L(), -1), c.isNumber);
    EXPECT_EQ(bridge.IsString(L(), -1), c.isString);
    EXPECT_EQ(bridge.IsTable(L(), -1), c.isTable);
    EXPECT_EQ(bridge.IsBoolean(L(), -1), c.isBoolean);
    EXPECT_EQ(bridge.IsNil(L(), -1), c.isNil);
    EXPECT_EQ(bridge.ToInteger(L(), -1), c.integer);
    EXPECT_EQ(bridge.ToBoolean(L(), -1), c.truth);
    // Checked last because Lua's own string conversion turns a number on the stack into a string
    // in place.
    EXPECT_EQ(bridge.ToString(L(), -1), c.text);
    bridge.Pop(L());
  }
}

// Lua code shapes that must not keep a C++ exception from reaching the engine.
const std::vector<std::string> kThrowingShapes = {
    "{0}()",
    "local function Inner() {0}() end Inner()",  // through a Lua function frame
    "pcall({0})",                                // Lua's pcall would swallow it
    "coroutine.resume(coroutine.create({0}))",   // so would a coroutine
    "RunLua('{0}()')",                           // from a nested DoString
};

std::string Expand(std::string shape, const std::string& name) {
  // The search resumes where the name was just inserted, so the loop ends only if the name itself
  // holds no {0}. `pcall({0})` becomes `pcall(ThrowRuntimeError)`.
  for (size_t at = shape.find("{0}"); at != std::string::npos; at = shape.find("{0}", at)) {
    shape.replace(at, 3, name);
  }
  return shape;
}

TEST_F(LuaBridgeTest, CppExceptionsSurfaceFromDoStringThroughLuaFrames) {
  for (const std::string& shape : kThrowingShapes) {
    SCOPED_TRACE(shape);
    gGuardsDestroyed = 0;
    // The exception has to surface even for shapes in which Lua code would catch it and carry on,
    // so a true or false return would be a failure here.
    EXPECT_THROW(bridge.DoString(Expand(shape, "ThrowRuntimeError")), std::runtime_error);
    try {
      bridge.DoString(Expand(shape, "ThrowEngineFatal"));
      ADD_FAILURE() << "no exception";
    } catch (const EngineFatal& fatal) {
      EXPECT_EQ(fatal.message, "fatal from the engine");
    }
    // Two runs per shape, with one Guard each. RunLua holds no Guard, so the nested shape counts
    // the same.
    EXPECT_EQ(gGuardsDestroyed, 2);
    EXPECT_EQ(bridge.GetTop(L()), 0);
    // The state stays usable.
    ASSERT_TRUE(bridge.DoString("value = Add(1, 2)")) << bridge.LastError();
    bridge.GetGlobal(L(), "value");
    EXPECT_EQ(bridge.ToInteger(L(), -1), 3);
    bridge.Pop(L());
  }
}

TEST_F(LuaBridgeTest, CppExceptionsSurfaceFromCallAndParamCall) {
  // `Throws` looks its target up in _G by name and falls back to ThrowRuntimeError. Call passes no
  // arguments, so it gets the fallback, while ParamCall below can choose the other type.
  ASSERT_TRUE(
      bridge.DoString("function Throws(name) _G[name or 'ThrowRuntimeError']() end\n"
                      "function Swallows() pcall(ThrowRuntimeError) return 1, 2 end"));
  EXPECT_THROW(bridge.Call("Throws", 1), std::runtime_error);
  EXPECT_EQ(bridge.GetTop(L()), 0);
  // `Swallows` wraps the throw in pcall and is written to return two values, yet the caller must
  // see the exception and no results.
  EXPECT_THROW(bridge.Call("Swallows", 2), std::runtime_error);
  EXPECT_EQ(bridge.GetTop(L()), 0);  // no results are left behind
  EXPECT_THROW(bridge.Call("ThrowEngineFatal", 0), EngineFatal);
  EXPECT_EQ(bridge.GetTop(L()), 0);

  bridge.PushInteger(L(), 99);  // values below the call stay untouched
  bridge.GetGlobal(L(), "Throws");
  bridge.PushString(L(), "ThrowEngineFatal");
  EXPECT_THROW(bridge.ParamCall(1, 1), EngineFatal);
  // The stack held 99, the function and its argument; the failed call removes the upper two only.
  EXPECT_EQ(bridge.GetTop(L()), 1);
  EXPECT_EQ(bridge.ToInteger(L(), 1), 99);
  bridge.SetTop(L(), 0);

  // An exception already delivered must not come back: a later good run returns true, and an
  // ordinary Lua error returns false without throwing.
  EXPECT_TRUE(bridge.DoString("value = 1"));
  EXPECT_FALSE(bridge.Call("Missing", 0));
}

TEST_F(LuaBridgeTest, NestedDoStringFailureStaysInsideTheOuterRun) {
  // The inner error ends only the inner run. The outer chunk receives false as a normal result and
  // itself succeeds.
  ASSERT_TRUE(bridge.DoString("inner = RunLua('error(\"inner failure\")')")) << bridge.LastError();
  bridge.GetGlobal(L(), "inner");
  EXPECT_TRUE(bridge.IsBoolean(L(), -1));
  EXPECT_FALSE(bridge.ToBoolean(L(), -1));
  // The outer success does not clear the message left by the inner run.
  EXPECT_NE(bridge.LastError().find("inner failure"), std::string::npos) << bridge.LastError();
}

}  // namespace
}  // namespace velmora::lua
