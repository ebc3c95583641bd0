/*
 * Keeps a list of start and stop callbacks sorted by order, run forwards by Start and backwards by
 * Stop, plus a single listener for the play area.
 */
#include "engine/app/PlatformServices.h"

#include <algorithm>
#include <vector>

namespace hl {
namespace {
struct Service {
    int order;
    PlatformServices::StartFn start;
    PlatformServices::StopFn stop;
};
std::vector<Service>& Services() {
    // Created on first use, because modules register from static initialisers in other files,
    // whose order is not fixed.
    static std::vector<Service> services;
    return services;
}
}  // namespace

void PlatformServices::Register(int order, StartFn start, StopFn stop) {
    auto& s = Services();
    s.push_back({order, std::move(start), std::move(stop)});
    // A stable sort keeps services of equal order in the sequence they were registered.
    std::stable_sort(s.begin(), s.end(), [](const Service& a, const Service& b) { return a.order < b.order; });
}

void PlatformServices::Start(SDL_Renderer* renderer, bool headless) {
    for (auto& s : Services())
        if (s.start) s.start(renderer, headless);
}

PlatformServices::PresentAreaFn& PresentAreaListener() {
    static PlatformServices::PresentAreaFn listener;
    return listener;
}

void PlatformServices::SetPresentAreaListener(PresentAreaFn listener) {
    PresentAreaListener() = std::move(listener);
}

void PlatformServices::SetPresentArea(const SDL_Rect& area) {
    // Calling an empty std::function would throw.
    if (PresentAreaListener()) PresentAreaListener()(area);
}

void PlatformServices::Stop() {
    auto& s = Services();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (it->stop) it->stop();
}

}  // namespace hl
