// Key codes as scripts see them: the virtual-key numbering games were written
// against (letters and digits are their upper-case ASCII codes).
#pragma once

namespace velmora::platform {

constexpr int kKeyLeftButton = 0x01;
constexpr int kKeyRightButton = 0x02;
constexpr int kKeyMiddleButton = 0x04;
constexpr int kKeyBackspace = 0x08;
constexpr int kKeyTab = 0x09;
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyShift = 0x10;
constexpr int kKeyControl = 0x11;
constexpr int kKeyAlt = 0x12;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;
constexpr int kKeyPageUp = 0x21;
constexpr int kKeyPageDown = 0x22;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kKeyInsert = 0x2D;
constexpr int kKeyDelete = 0x2E;
constexpr int kKeyDigit0 = 0x30;  // '0' … '9' follow
constexpr int kKeyA = 0x41;       // 'A' … 'Z' follow
constexpr int kKeyF1 = 0x70;      // F1 … F12 follow
constexpr int kKeyMinus = 0xBD;
constexpr int kKeyCount = 256;

}  // namespace velmora::platform
