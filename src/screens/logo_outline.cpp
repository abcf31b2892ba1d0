#include "screens/logo_outline.h"

namespace kestravon::game {

// Letters 5 units wide and 6 tall with strokes of one unit, each closed
// contour starting and ending at the same point; blind moves lead from one
// letter to the next. The first string turns everything by 20 degrees, so the
// letters lean back and each row is laid out along the screen's horizontal.
// No colour and no scale: the caller sets both. At scale 4 the outline spans
// about 33 pixels to the right of the pen and 2 above to 21 below it.
const std::array<std::string_view, 17> logo_outline{
    // K
    "TA20 R1 D2 E2 R2 G3",
    "F3 L2 H2 D2 L1 U6",
    // E
    "BM+8,+2 R5 D1 L4 D1 R3 D1 L3",
    "D2 R4 D1 L5 U6",
    // S
    "BM+9,+3 R4 D1 L4 D1 R3 F1 D2",
    "G1 L4 U1 R4 U2 L3 H1 U1 E1",
    // T, on the second row
    "BM-16,+4 R5 D1 L2 D5 L1 U5 L2 U1",
    // R and its bowl
    "BM+8,+2 R4 F1 D2 G1 F1 D1 L1 H2 L1 D2 L1 U6",
    "BM+1,+1 R3 D2 L3 U2",
    // A and its counter
    "BM+8,+1 R3 F1 D5 L1 U2 L3 D2 L1 U5 E1",
    "BD1 R3 D2 L3 U2",
    // V, on the third row
    "BM-16,+3 D2 M+2,+4 R1 M+2,-4 U2",
    "L1 D2 M-1,+2 L1 M-1,-2 U2 L1",
    // O and its counter
    "BM+9,+2 R3 F1 D4 G1 L3 H1 U4 E1",
    "BD1 R3 D4 L3 U4",
    // N
    "BM+7,+2 R1 M+3,+4 U4 R1",
    "D6 L1 M-3,-4 D4 L1 U6",
};

}  // namespace kestravon::game
