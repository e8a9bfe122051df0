// kestrix-render: Morse audio from the command line, on the same engine as the trainer.
#include <cstdio>
#include <string>
#include <vector>

#include "render/rt_render_driver.h"
#include "render/render_driver.h"
#include "render/render_options.h"
#include "render/text_mode.h"

namespace {

int RenderToFile(const kestrix::RenderOptions& options) {
    kestrix::VirtualRenderDriver driver;
    std::string error;
    if (!driver.Virtual().StartRecording(options.outPath, &error)) {
        std::fprintf(stderr, "kestrix-render: %s\n", error.c_str());
        return 1;
    }
    bool finished = kestrix::RenderMorseText(options, driver);
    if (!driver.Virtual().StopRecording(&error)) {
        std::fprintf(stderr, "kestrix-render: %s\n", error.c_str());
        return 1;
    }
    return finished ? 0 : 1;
}

int Play(const kestrix::RenderOptions& options) {
    kestrix::RtRenderDriver driver;
    bool finished = kestrix::RenderMorseText(options, driver);
    driver.Drain();
    return finished ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kestrix::ParseResult parsed = kestrix::ParseRenderOptions(args);
    if (!parsed.options) {
        if (parsed.error.empty()) {
            std::fputs(kestrix::RenderUsage().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "kestrix-render: %s\n\n%s", parsed.error.c_str(),
                     kestrix::RenderUsage().c_str());
        return 2;
    }
    return parsed.options->play ? Play(*parsed.options) : RenderToFile(*parsed.options);
}
