#include "present/machine.h"

#include "present/error.h"

namespace kestravon::present {

void Machine::end_program() {
    sound.stop();
    throw ProgramEnd{0, {}};
}

}  // namespace kestravon::present
