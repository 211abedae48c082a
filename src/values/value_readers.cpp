#include "values/value_readers.h"

#include <memory_resource>
#include <vector>

#include "script/label_table.h"
#include "script/readers.h"
#include "startup/debug_window.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

struct Token {
  enum class Kind : uint8_t { Number, Operator, Open, Close };
  Kind kind = Kind::Number;
  char op = 0;  // '+', '-', '*', '/', or 'm' for mod
  int32_t value = 0;
};

using TokenList = std::pmr::vector<Token>;

// Room on the stack for the lists of an ordinary expression, so evaluating
// one takes no heap memory; longer expressions spill to the heap.
constexpr size_t kInlineTokens = 32;
constexpr size_t kArenaBytes = 3 * kInlineTokens * sizeof(Token) + 256;

constexpr bool IsMultiplicative(char op) { return op == '*' || op == '/' || op == 'm'; }

[[noreturn]] void BadExpression() { Fail("エラー", "式が間違っています"); }

// The reports of the hot readers below live out of line, so those readers
// need no stack frame for composing a message they almost never show.
[[noreturn, gnu::cold, gnu::noinline]] void FailNumberTooLong(const char* digits) {
  Fail("構文エラー", "数字が長すぎます。:%s", ByteString(digits, kMaxDigits));
}

[[noreturn, gnu::cold, gnu::noinline]] void FailVariableNumber(std::string_view messageUtf8) {
  Fail("エラー", messageUtf8);
}

// Decimal digits from `from` on and the blanks after them. Every variable
// number and most arguments pass through here, so it scans with a plain
// pointer and writes the position once.
int32_t ReadLiteral(ScriptState& script, int32_t from) {
  const char* const start = script.buffer.data() + from;
  const char* p = start;
  // atoi keeps the low 32 bits of what it reads; unsigned arithmetic wraps the same way.
  uint32_t value = 0;
  for (; IsDigit(*p); ++p) {
    if (p - start == kMaxDigits) {
      script.scriptPos = from + kMaxDigits;
      FailNumberTooLong(start);
    }
    value = value * 10u + static_cast<uint32_t>(*p - '0');
  }
  while (IsBlank(*p)) ++p;
  script.scriptPos = from + static_cast<int32_t>(p - start);
  return static_cast<int32_t>(value);
}

int CheckedVariableNumber(int32_t number, std::string_view messageUtf8) {
  if (number < 0 || number >= kVariableCount) FailVariableNumber(messageUtf8);
  return number;
}

bool AtModOperator(const ScriptState& script) {
  const char* p = script.HerePtr();
  return (p[0] == 'm' || p[0] == 'M') && (p[1] == 'o' || p[1] == 'O') && (p[2] == 'd' || p[2] == 'D') &&
         (p[3] == ' ' || p[3] == '\t' || p[3] == '\n');
}

// True when the byte at the position can continue an expression after an operand.
bool ContinuesExpression(const ScriptState& script) {
  const char c = script.Here();
  return c == '(' || c == ')' || c == '*' || c == '+' || c == '/' || c == '-' || AtModOperator(script);
}

// Stage 1: the tokens of the expression, the first operand already read.
void ReadTokens(EngineState& state, TokenList& tokens, bool operandRead) {
  ScriptState& script = state.script;
  int depth = 0;
  for (;;) {
    const char c = SkipBlanks(script);
    if (c == '\0') return;
    if (c == '(' || c == ')') {
      depth += c == '(' ? 1 : -1;
      CheckNestingDepth(depth);
      tokens.push_back({c == '(' ? Token::Kind::Open : Token::Kind::Close});
      ++script.scriptPos;
    } else if (c == '*' || c == '+' || c == '/' || (c != '-' && AtModOperator(script))) {
      if (!operandRead) BadExpression();
      const bool mod = c != '*' && c != '+' && c != '/';
      tokens.push_back({Token::Kind::Operator, mod ? 'm' : c});
      script.scriptPos += mod ? 4 : 1;
      operandRead = false;
    } else if (c == '-') {
      // Where an operand is expected a sign is read as a subtraction from 0.
      if (!operandRead) tokens.push_back({Token::Kind::Number, 0, 0});
      tokens.push_back({Token::Kind::Operator, '-'});
      ++script.scriptPos;
      operandRead = false;
    } else if (operandRead) {
      if (depth != 0) Fail("エラー", "式のカッコの対応が間違っています");
      return;
    } else {
      tokens.push_back({Token::Kind::Number, 0, ReadNumericElement(state)});
      operandRead = true;
    }
  }
}

// Stage 2: postfix order, with *, / and mod above + and -, left to right.
void ToPostfix(const Token* begin, const Token* end, TokenList& out) {
  char pendingMultiplicative = 0;
  char pendingAdditive = 0;
  for (const Token* t = begin; t < end; ++t) {
    switch (t->kind) {
      case Token::Kind::Number:
        out.push_back(*t);
        if (pendingMultiplicative) out.push_back({Token::Kind::Operator, pendingMultiplicative});
        break;
      case Token::Kind::Operator:
        if (IsMultiplicative(t->op)) {
          pendingMultiplicative = t->op;
        } else {
          if (pendingAdditive) out.push_back({Token::Kind::Operator, pendingAdditive});
          pendingAdditive = t->op;
          pendingMultiplicative = 0;
        }
        break;
      case Token::Kind::Open: {
        const Token* close = t + 1;
        for (int depth = 1; close < end; ++close) {
          depth += close->kind == Token::Kind::Open ? 1 : close->kind == Token::Kind::Close ? -1 : 0;
          if (depth == 0) break;
        }
        ToPostfix(t + 1, close, out);
        if (pendingMultiplicative) out.push_back({Token::Kind::Operator, pendingMultiplicative});
        t = close < end ? close : end - 1;
        break;
      }
      case Token::Kind::Close:
        BadExpression();
    }
  }
  if (pendingAdditive) out.push_back({Token::Kind::Operator, pendingAdditive});
}

int32_t Apply(char op, int32_t left, int32_t right) {
  const auto l = static_cast<uint32_t>(left), r = static_cast<uint32_t>(right);
  switch (op) {
    case '+':
      return static_cast<int32_t>(l + r);
    case '-':
      return static_cast<int32_t>(l - r);
    case '*':
      return static_cast<int32_t>(l * r);
    default:
      break;
  }
  if (right == 0) {
    if (op == '/') Fail("０除算エラー", "０で除算しました。");
    Fail("０除算エラー", "０で剰余演算しました。");
  }
  // The one quotient that does not fit wraps, as the hardware's would not.
  if (left == INT32_MIN && right == -1) return op == '/' ? INT32_MIN : 0;
  return op == '/' ? left / right : left % right;
}

// Stage 3.
int32_t Evaluate(const TokenList& postfix, std::pmr::memory_resource* arena) {
  std::pmr::vector<int32_t> stack(arena);
  stack.reserve(postfix.size());
  for (const Token& token : postfix) {
    if (token.kind == Token::Kind::Number) {
      stack.push_back(token.value);
      continue;
    }
    if (stack.size() < 2) BadExpression();
    const int32_t right = stack.back();
    stack.pop_back();
    stack.back() = Apply(token.op, stack.back(), right);
  }
  if (stack.size() != 1) BadExpression();
  return stack.back();
}

}  // namespace

void ReadArrayReference(EngineState& state, ArrayReference& reference) {
  ScriptState& script = state.script;
  ++script.scriptPos;  // '?'
  reference.number = ReadNumericElement(state);
  reference.count = 0;
  while (script.Here() == '[') {
    ++script.scriptPos;
    const int32_t index = ReadNumber(state);
    if (SkipBlanks(script) != ']') Fail("エラー", "配列変数指定が間違っています。");
    ++script.scriptPos;
    // Indices beyond the most any array has are only counted: the count check refuses them.
    if (reference.count < reference.indices.size()) reference.indices[reference.count] = index;
    ++reference.count;
  }
}

ArrayRecord& FindDeclaredArray(VariableState& vars, int32_t number) {
  for (ArrayRecord& array : vars.arrays) {
    if (array.number == number) return array;
  }
  Fail("エラー", "未宣言の配列変数を使いました。");
}

size_t LeadingOffset(const ArrayRecord& array, const ArrayReference& reference) {
  size_t offset = 0;
  for (size_t k = 0; k < reference.count; ++k) {
    const int32_t size = array.sizes[k];
    const int32_t index = reference.indices[k];
    // Negative indices would address memory outside the array.
    if (index > size || index < 0) {
      Fail("エラー", "配列の添字が宣言された範囲を超えています（第%d次元 最大値%d 指定値%d）", int(k + 1), size, index);
    }
    offset = offset * static_cast<size_t>(size + 1) + static_cast<size_t>(index);
  }
  return offset;
}

namespace {

// The element and, in `arrayNumber`, the number of its array.
int32_t& ReadNumberedArrayElement(EngineState& state, int32_t& arrayNumber) {
  ArrayReference reference;
  ReadArrayReference(state, reference);
  arrayNumber = reference.number;
  ArrayRecord& array = FindDeclaredArray(state.vars, reference.number);
  if (reference.count != array.sizes.size()) Fail("エラー", "配列の添字指定が間違っています。");
  return array.elements[LeadingOffset(array, reference)];
}

}  // namespace

int32_t& ReadArrayElement(EngineState& state) {
  int32_t arrayNumber = 0;
  return ReadNumberedArrayElement(state, arrayNumber);
}

// The element after the mark at the position; most are plain digits, read
// without the general element reader.
int32_t ReadElementAfterMark(EngineState& state) {
  ScriptState& script = state.script;
  const int32_t next = script.scriptPos + 1;
  if (IsDigit(script.At(next))) return ReadLiteral(script, next);
  script.scriptPos = next;
  return ReadNumericElement(state);
}

namespace {

// A variable's value as an expression reads it, traced for the debug window.
int32_t TracedNumericVariable(EngineState& state, int n) {
  const int32_t value = state.vars.nums[static_cast<size_t>(n)];
  if (Tracing(state.debugWindow)) [[unlikely]] {
    TraceAccess(state, Format(Sjis("数字変数%%%dへアクセス：値%d"), n, value));
  }
  return value;
}

const ByteString& TracedStringVariable(EngineState& state, int n) {
  const ByteString& value = state.vars.strs[static_cast<size_t>(n)];
  if (Tracing(state.debugWindow)) [[unlikely]] {
    TraceAccess(state, Format(Sjis("文字列変数$%dへアクセス：値\"%s\""), n, value));
  }
  return value;
}

}  // namespace

int ReadNumericVariableNumber(EngineState& state) {
  return CheckedVariableNumber(ReadElementAfterMark(state), "変数番号が範囲外をさしています。");
}

int ReadStringVariableNumber(EngineState& state) {
  return CheckedVariableNumber(ReadElementAfterMark(state), "文字列変数番号が範囲外です。");
}

namespace {

// Every element but a literal or a variable numbered by one, whose first byte
// `c` is at the position.
[[gnu::noinline]] int32_t ReadNestedElement(EngineState& state, char c) {
  ScriptState& script = state.script;
  const ReaderNesting nesting(script);
  if (c == '%') {
    const int n = ReadNumericVariableNumber(state);
    SkipBlanks(script);
    return TracedNumericVariable(state, n);
  }
  if (c == '?') {
    int32_t number = 0;
    const int32_t value = ReadNumberedArrayElement(state, number);
    if (Tracing(state.debugWindow)) [[unlikely]] {
      TraceAccess(state, Format(Sjis("配列変数?%dへアクセス：値%d"), number, value));
    }
    return value;
  }
  if (c == '[') {
    ++script.scriptPos;
    const int32_t value = ReadNumber(state);
    if (script.Here() != ']') Fail("エラー", "数値の記述に間違いがあります");
    ++script.scriptPos;
    if (Tracing(state.debugWindow)) [[unlikely]]
      TraceAccess(state, Format(Sjis("[]内の式の値%d"), value));
    return value;
  }
  if (c == '-') {
    ++script.scriptPos;
    return static_cast<int32_t>(0u - static_cast<uint32_t>(ReadLiteral(script, script.scriptPos)));
  }
  ByteString word;
  ReadWord(script, word);
  const int32_t* alias = state.vars.numAliases.Find(word);
  if (alias == nullptr) Fail("構文エラー", "数字がくるべきところに数字がありません。");
  if (Tracing(state.debugWindow)) [[unlikely]] {
    TraceAccess(state, Format(Sjis("エイリアス%sへアクセス：値%d"), word, *alias));
  }
  return *alias;
}

}  // namespace

int32_t ReadNumericElement(EngineState& state) {
  ScriptState& script = state.script;
  const char c = SkipBlanks(script);
  // Most elements are a literal or a variable numbered by one: read them
  // straight, without the nesting of the general path.
  if (IsDigit(c)) return ReadLiteral(script, script.scriptPos);
  if (c == '%' && IsDigit(script.At(script.scriptPos + 1))) {
    const int n = CheckedVariableNumber(ReadLiteral(script, script.scriptPos + 1), "変数番号が範囲外をさしています。");
    return TracedNumericVariable(state, n);
  }
  return ReadNestedElement(state, c);
}

namespace {

// The three stages, for an expression that is more than one element. Out of
// line, so the one-element case does not set up the lists.
[[gnu::noinline]] int32_t ReadExpression(EngineState& state, bool startsWithOperand, int32_t firstValue) {
  alignas(std::max_align_t) std::byte arenaBytes[kArenaBytes];
  std::pmr::monotonic_buffer_resource arena(arenaBytes, sizeof arenaBytes);
  TokenList tokens(&arena);
  tokens.reserve(kInlineTokens);
  if (startsWithOperand) tokens.push_back({Token::Kind::Number, 0, firstValue});
  ReadTokens(state, tokens, startsWithOperand);
  TokenList postfix(&arena);
  postfix.reserve(tokens.size());
  ToPostfix(tokens.data(), tokens.data() + tokens.size(), postfix);
  return Evaluate(postfix, &arena);
}

}  // namespace

int32_t ReadNumber(EngineState& state) {
  ScriptState& script = state.script;
  const char first = SkipBlanks(script);
  const bool startsWithOperand = first != '\0' && first != '(' && first != ')' && first != '*' && first != '+' &&
                                 first != '/' && first != '-' && !AtModOperator(script);
  if (!startsWithOperand) return ReadExpression(state, false, 0);
  const int32_t firstValue = ReadNumericElement(state);
  SkipBlanks(script);
  // Most arguments are one element: nothing to order or evaluate.
  if (!ContinuesExpression(script)) return firstValue;
  return ReadExpression(state, true, firstValue);
}

void AppendStringElement(EngineState& state, ByteString& out) {
  ScriptState& script = state.script;
  const char c = SkipBlanks(script);
  // A literal, or a variable numbered by digits, nests nothing: no nesting
  // count, and the literal is appended straight from the script.
  if (c == '"') {
    out += ReadStringLiteralView(script);
    return;
  }
  if (c == '$' && IsDigit(script.At(script.scriptPos + 1))) {
    out += TracedStringVariable(state, ReadStringVariableNumber(state));
    SkipBlanks(script);
    return;
  }
  const ReaderNesting nesting(script);
  if (c == '$') {
    out += TracedStringVariable(state, ReadStringVariableNumber(state));
  } else if (c == '(' || c == '[') {
    ++script.scriptPos;
    bool seen = false;
    if (c == '(') {
      ByteString file;
      AppendStringElement(state, file);
      seen = state.fileLog.Contains(file);
    } else {
      seen = IsInLabelLog(state, ReadLabel(state));
    }
    if (SkipBlanks(script) != (c == '(' ? ')' : ']')) {
      Fail("エラー", "ファイル文字列指定は(\"ファイル名\")という形式です。");
    }
    ++script.scriptPos;
    ByteString whenSeen, whenNew;
    AppendStringElement(state, whenSeen);
    AppendStringElement(state, whenNew);
    out += seen ? whenSeen : whenNew;
  } else {
    ByteString word;
    ReadWord(script, word);
    const ByteString* alias = state.vars.strAliases.Find(word);
    if (alias == nullptr) Fail("構文エラー", "文字列が来るべきところに文字列がありません。");
    out += *alias;
  }
  SkipBlanks(script);
}

void ReadString(EngineState& state, ByteString& out) {
  out.clear();
  AppendStringElement(state, out);
  for (;;) {
    if (out.size() > kMaxStringValue) Fail("エラー", "文字列が長すぎます。");
    if (state.script.Here() != '+') return;
    ++state.script.scriptPos;
    AppendStringElement(state, out);
  }
}

}  // namespace velmora
