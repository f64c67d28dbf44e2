// The game's executable.
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    eng::Log::Info("mahjong starting");
    return 0;
}
