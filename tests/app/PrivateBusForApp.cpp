// The private bus of the system-service tests, built into this test program too (its source lives
// with those tests).
#include "macsys/PrivateBus.cpp"
