// Virtual-key codes: how the hall names a key of the keyboard, whatever the platform calls it.
// The numbers are Windows' virtual-key codes; letters and digits are their capital ASCII
// characters.
#pragma once

namespace vk {
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kZ = 90, kX = 88, kC = 67, kV = 86;

constexpr int kBackspace = 0x08, kTab = 0x09, kReturn = 0x0D, kPause = 0x13, kCapsLock = 0x14, kEscape = 0x1B,
              kSpace = 0x20, kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24, kPrintScreen = 0x2C,
              kInsert = 0x2D, kDelete = 0x2E;
constexpr int kLeftGui = 0x5B, kRightGui = 0x5C, kApplication = 0x5D;
// Keypad 0 to 9 are kKeypad0 + n.
constexpr int kKeypad0 = 0x60, kKeypadMultiply = 0x6A, kKeypadPlus = 0x6B, kKeypadMinus = 0x6D,
              kKeypadPeriod = 0x6E, kKeypadDivide = 0x6F;
// F1 to F24 are kF1 + n - 1.
constexpr int kF1 = 0x70, kF24 = 0x87;
constexpr int kNumLock = 0x90, kScrollLock = 0x91;
constexpr int kLeftShift = 0xA0, kRightShift = 0xA1, kLeftCtrl = 0xA2, kRightCtrl = 0xA3, kLeftAlt = 0xA4,
              kRightAlt = 0xA5;
// The punctuation keys of a US layout, named by what they type unshifted.
constexpr int kSemicolon = 0xBA, kEquals = 0xBB, kComma = 0xBC, kMinus = 0xBD, kPeriod = 0xBE, kSlash = 0xBF,
              kBackquote = 0xC0, kLeftBracket = 0xDB, kBackslash = 0xDC, kRightBracket = 0xDD, kQuote = 0xDE;
}  // namespace vk
