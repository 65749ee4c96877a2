// An exception that no event catches ends the launcher at once. The C++ library's own handler
// would first write the exception's type, its name decoded, to a console this windowed program
// does not have, and brings a 40 KB name decoder with it.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
} // namespace __gnu_cxx
