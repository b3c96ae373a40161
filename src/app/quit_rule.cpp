/*
 * Two plain lookups: quitAllowed() tells whether an end counts under a rule, and quitStatus()
 * gives the exit status without asking whether the end was allowed.
 */
#include "app/quit_rule.h"

bool quitAllowed(QuitRule rule, EndKind end) {
    switch (end) {
        case EndKind::Signal:
        case EndKind::DisplayLost: return true;
        case EndKind::HeldQuit: return rule != QuitRule::Never;
        case EndKind::Window:
        case EndKind::DoubleClick: return rule == QuitRule::Anyway;
    }
    // Reached only by a value outside EndKind, which ends the program.
    return true;
}

int quitStatus(QuitRule rule, EndKind end) {
    if (rule == QuitRule::Anyway) return end == EndKind::DisplayLost ? 1 : 0;
    switch (end) {
        case EndKind::HeldQuit: return kHeldQuitStatus;
        case EndKind::Signal: return kSignalStatus;
        case EndKind::DisplayLost: return kDisplayLostStatus;
        case EndKind::Window:
        case EndKind::DoubleClick: return 0;
    }
    return 0;
}
