// The photoelectric-effect laboratory: a bench with a mercury lamp, a phototube in its dark box,
// a micro-current tester and a box of colour filters.
#include "program/startup.h"

int main(int argc, char* argv[]) { return startup::run(argc, argv); }
