#pragma once

// How a control is docked in its parent: along an edge, filling what the
// others leave, or placed by hand.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
