/*
 * Entry point: passes the arguments to RunKestrix and returns its exit code.
 */
#include "app/kestrix_application.h"

int main(int argc, char** argv) {
    return kestrix::RunKestrix(argc, argv);
}
