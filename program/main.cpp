// zorblift2: the game's executable.
#include "program/GameProgram.h"

int main(int argc, char** argv) { return zl::runGameProgram(argc, argv); }
