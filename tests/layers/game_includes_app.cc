// Must not compile: the game's folders know nothing of the program around them.
#include "app/Report.h"
