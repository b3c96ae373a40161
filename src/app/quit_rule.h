// Which ends the player may give the program, and the exit status each end gives. A cabinet
// is locked with the settings' quit line:
//
//   anyway  the window's close button, Escape in full screen, a double-click on the hall and
//           button 2 held in full screen all end it, as they always have; every end exits 0
//           but the display's going away (1)
//   hold    button 2 held in full screen is the player's only end: the close button, Escape
//           and the double-click do nothing, in a window as in full screen
//   never   the player cannot end it at all; only a signal (or the display's going away) does
//
// Under hold and never each end has its own status, so the script that started the program
// can tell a player's quit from the machine being shut down (kHeldQuitStatus and the rest).
#pragma once

enum class QuitRule { Anyway, Hold, Never };

// How the program ended, as the event loop tells it.
enum class EndKind { Window, DoubleClick, HeldQuit, Signal, DisplayLost };

// Exit statuses under hold and never (under anyway, 0, and 1 for the display lost). 1 stays
// a failed start and 2 a wrong command line or settings file, as always.
constexpr int kHeldQuitStatus = 3;
constexpr int kSignalStatus = 4;
constexpr int kDisplayLostStatus = 5;

// Whether `end` ends the program under `rule`. A signal and the display's going away always do.
bool quitAllowed(QuitRule rule, EndKind end);

// The exit status of a program that ended by `end` under `rule`.
int quitStatus(QuitRule rule, EndKind end);
