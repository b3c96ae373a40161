// The key names the settings take are SDL's own, and each finds the key SDL means by it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>

#include "input/key_names.h"
#include "platform/sdl_key_state.h"

namespace {

// On the dummy video driver's layout (the US one): SDL reads every name back to the key the
// hall polls, writes that key's name as the table does, and no two names share a key.
TEST(SdlKeyNames, EveryNameIsSdlsAndFindsItsKey) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::set<int> scancodes;
    for (const NamedKey& k : namedKeys()) {
        const SDL_Keycode key = SDL_GetKeyFromName(k.name.c_str());
        ASSERT_NE(key, SDLK_UNKNOWN) << k.name;
        EXPECT_STRCASEEQ(SDL_GetKeyName(key), k.name.c_str());
        const int scancode = platform::scancodeOf(k.code);
        EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << k.name;
        EXPECT_EQ(scancode, SDL_GetScancodeFromKey(key)) << k.name;
        EXPECT_TRUE(scancodes.insert(scancode).second) << k.name << " shares its key";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
