// Compiled by the layer tests alone: includes the one header named by
// QUORVEL_PROBE_HEADER, with the include roots of one layer.
#include QUORVEL_PROBE_HEADER
