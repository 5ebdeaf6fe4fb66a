// How many times operator new has been called in this process so far.
#pragma once

[[nodiscard]] long allocationsSoFar();
