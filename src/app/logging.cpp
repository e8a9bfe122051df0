/*
 * Defines the kestrix logging category, with info and above enabled by default.
 */
#include "app/logging.h"

namespace kestrix {

Q_LOGGING_CATEGORY(lcKestrix, "kestrix", QtInfoMsg)

}  // namespace kestrix
