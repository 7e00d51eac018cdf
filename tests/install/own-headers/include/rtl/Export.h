// The host's own export macro, where the library keeps CHSL_API.
#pragma once

#define HOST_EXPORT __attribute__((visibility("default")))
