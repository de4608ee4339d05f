/*
 * Logs ad requests as JSON lines, passes them to a provider and queues the events that come back
 * until the game collects them. A public call first goes through Impl::record, which writes the
 * log line and says whether the policy lets the request through, and then through forward to the
 * provider. The provider answers by calling raise on the Impl, which is itself the event sink, and
 * takeEvents hands the queue over. The frame number set by update stamps log lines and events and
 * decides when an event is due, so update has to run before takeEvents in each frame.
 */
#include "engine/services/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/services/JsonLinesFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>

namespace engine {

using Json = nlohmann::ordered_json;

std::string_view adPolicyName(AdPolicy policy) {
    switch (policy) {
    case AdPolicy::Fill:
        return "fill";
    case AdPolicy::NoFill:
        return "nofill";
    case AdPolicy::Off:
        return "off";
    }
    // Reached only when the value matches none of the enumerators, so the caller still gets a
    // printable name.
    return "fill";
}

std::optional<AdPolicy> parseAdPolicy(std::string_view text) {
    if (text == "fill") return AdPolicy::Fill;
    if (text == "nofill") return AdPolicy::NoFill;
    if (text == "off") return AdPolicy::Off;
    return std::nullopt;
}

std::string_view adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Banner:
        return "banner";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::Icon:
        return "icon";
    case AdKind::Native:
        return "native";
    }
    return "interstitial";
}

std::string_view adEventName(AdEventType type) {
    switch (type) {
    case AdEventType::Shown:
        return "shown";
    case AdEventType::Closed:
        return "closed";
    case AdEventType::Clicked:
        return "clicked";
    case AdEventType::Failed:
        return "failed";
    case AdEventType::Completed:
        return "completed";
    }
    return "shown";
}

// ---------------------------------------------------------------- LocalAdProvider

namespace {
// Frame steps summed in double land a hair off the exact duration; this much early still counts as done.
constexpr double timeSlack = 1e-9;
} // namespace

// Goes through the setter so that a negative or non-finite duration leaves the member's default of
// 2.0 in place.
LocalAdProvider::LocalAdProvider(double adSeconds) {
    setAdSeconds(adSeconds);
}

// Zero is accepted: such an ad ends at the next update. A change applies to an ad already on
// screen too, because the duration is compared afresh each time.
void LocalAdProvider::setAdSeconds(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0) adSeconds_ = seconds;
}

// The answer depends on the policy alone. While another full-screen ad is showing it is still
// true, yet a show request at that moment fails.
bool LocalAdProvider::rewardedAvailable(int) const {
    return policy_ == AdPolicy::Fill;
}

// A show request raises exactly one event before returning, Shown or Failed. Completed and Closed
// come later, from update or closeOverlay.
void LocalAdProvider::request(const AdRequest& r, AdEventSink& sink) {
    using T = AdRequest::Type;
    const bool fill = policy_ == AdPolicy::Fill;
    const auto shownOrFailed = fill ? AdEventType::Shown : AdEventType::Failed;
    switch (r.type) {
    case T::Interstitial:
        showFullScreen(AdKind::Interstitial, r.placement, sink);
        break;
    case T::RewardedShow:
        showFullScreen(AdKind::Rewarded, r.placement, sink);
        break;
    case T::BannerShow:
        sink.raise(shownOrFailed, AdKind::Banner, r.placement, r.view);
        break;
    case T::IconShow:
        sink.raise(shownOrFailed, AdKind::Icon, r.placement, -1);
        break;
    case T::NativeShow:
        sink.raise(shownOrFailed, AdKind::Native, r.placement, -1);
        break;
    // Loading needs no work here: with fill a rewarded video is always ready.
    case T::Initialise:
    case T::BannerHide:
    case T::HideAll:
    case T::RewardedLoad:
    case T::IconHide:
    case T::NativeHide:
        break;
    }
}

// A refused request raises Failed with its own kind and placement and leaves the running ad's
// state and timer untouched.
void LocalAdProvider::showFullScreen(AdKind kind, int placement, AdEventSink& sink) {
    if (policy_ != AdPolicy::Fill || showing_) {
        sink.raise(AdEventType::Failed, kind, placement, -1);
        return;
    }
    showing_ = true;
    showingKind_ = kind;
    showingPlacement_ = placement;
    shownFor_ = 0.0;
    sink.raise(AdEventType::Shown, kind, placement, -1);
}

// The kind and placement stay set after showing_ is cleared, because the events raised here still
// read them. Completed goes out before Closed, so a listener knows whether a reward is due by the
// time the ad closes.
void LocalAdProvider::endFullScreen(bool toTheEnd, AdEventSink& sink) {
    showing_ = false;
    if (toTheEnd && showingKind_ == AdKind::Rewarded)
        sink.raise(AdEventType::Completed, showingKind_, showingPlacement_, -1);
    sink.raise(AdEventType::Closed, showingKind_, showingPlacement_, -1);
}

// Ten steps of 0.1 add up to 0.9999999999999999 in double; with a duration of 1.0 the slack lets
// the ad end on that tenth step instead of one frame later. A negative or non-finite step adds no
// time, but the end is still checked.
void LocalAdProvider::update(double unscaledSeconds, AdEventSink& sink) {
    if (!showing_) return;
    if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0) shownFor_ += unscaledSeconds;
    if (shownFor_ + timeSlack >= adSeconds_) endFullScreen(true, sink);
}

// Closing early gives no reward: a rewarded ad of 2.0 seconds closed at 1.5 raises Closed only.
// Completed is added when the time is already up but no update has run since, for example after
// the duration was shortened.
void LocalAdProvider::closeOverlay(AdEventSink& sink) {
    if (showing_) endFullScreen(shownFor_ + timeSlack >= adSeconds_, sink);
}

void LocalAdProvider::clickOverlay(AdEventSink& sink) {
    if (showing_) sink.raise(AdEventType::Clicked, showingKind_, showingPlacement_, -1);
}

AdOverlay LocalAdProvider::overlay() const {
    AdOverlay o;
    if (!showing_) return o;
    o.showing = true;
    o.kind = showingKind_;
    o.placement = showingPlacement_;
    o.label = str("Ad: ", adKindName(showingKind_), " ", showingPlacement_);
    // Clamped because the duration can be shortened while an ad runs: 3 seconds shown against a
    // new length of 2 gives 0, not -1.
    o.secondsLeft = std::max(0.0, adSeconds_ - shownFor_);
    return o;
}

// ---------------------------------------------------------------- AdMediation

struct AdMediation::Impl final : AdEventSink {
    struct Queued {
        AdEvent event;
        std::uint64_t deliverFrom; // first frame whose takeEvents() may hand it over
    };

    JsonLinesFile file;
    // The provider holds its own copy of the policy, so the constructor and setPolicy have to set
    // both.
    AdPolicy policy = AdPolicy::Fill;
    std::unique_ptr<AdProvider> provider;
    std::uint64_t frame = 0;
    bool inUpdate = false; // events raised while the frame starts belong to earlier requests
    bool initialised = false;
    std::deque<Queued> queue;
    // Slots are emptied but never erased, so a handle stays valid for the life of this object.
    std::vector<std::optional<int>> banners; // index = view handle, value = placement shown

    // An event raised by a request in frame 10 is due from frame 11, while one raised during the
    // update that starts frame 11 is due in frame 11 itself. The event's own frame field holds the
    // frame it was raised in, not the one it is delivered in.
    void raise(AdEventType type, AdKind kind, int placement, int view) override {
        AdEvent e{type, kind, placement, view, frame};
        queue.push_back({e, inUpdate ? frame : frame + 1});
        if (!file.enabled()) return;
        Json line{{"frame", frame},
                  {"kind", "event"},
                  {"event", adEventName(type)},
                  {"ad", adKindName(kind)},
                  {"placement", placement}};
        if (view >= 0) line["view"] = view;
        file.append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    // Logs a request and tells whether it should reach the provider.
    bool record(std::string_view kind, std::optional<int> placement, Json extra = Json::object()) {
        // Without a log file the policy still decides the result; with one, requests made while
        // ads are off are logged as well and only then held back.
        if (!file.enabled()) return policy != AdPolicy::Off;
        Json line{{"frame", frame}, {"kind", kind}};
        if (placement) line["placement"] = *placement;
        // The ordered JSON type keeps insertion order, so the extra fields land between the
        // placement and the policy on each line.
        for (auto& [k, v] : extra.items())
            line[k] = v;
        line["policy"] = adPolicyName(policy);
        // Text such as a test device id comes from the caller; invalid UTF-8 in it is replaced,
        // where the default handler would throw.
        file.append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
        return policy != AdPolicy::Off;
    }

    void forward(AdRequest::Type type, int placement, int view = -1, bool consent = false) {
        provider->request(AdRequest{type, placement, view, consent}, *this);
    }

    // Callers must check this before indexing banners, since handles arrive from game code as
    // plain integers.
    bool knownView(int view, std::string_view what) const {
        if (view >= 0 && static_cast<std::size_t>(view) < banners.size()) return true;
        Log::warn(str("ads: ", what, " with unknown banner view ", view));
        return false;
    }
};

AdMediation::AdMediation(std::filesystem::path dataDirectory, AdPolicy policy,
                         std::unique_ptr<AdProvider> provider)
    : impl_(std::make_unique<Impl>()) {
    if (!dataDirectory.empty()) impl_->file = JsonLinesFile(dataDirectory / "ads.jsonl");
    impl_->provider = provider ? std::move(provider) : std::make_unique<LocalAdProvider>();
    impl_->policy = policy;
    // A provider passed in by the caller learns the policy here, before any request can reach it.
    impl_->provider->setPolicy(policy);
}

AdMediation::~AdMediation() = default;

// The frame number is stored first because events raised by the provider below are stamped with
// it.
void AdMediation::update(std::uint64_t frameNumber, double unscaledSeconds) {
    Impl& d = *impl_;
    d.frame = frameNumber;
    // A full-screen ad already showing runs out even after ads were switched off, so nothing stays stuck.
    d.inUpdate = true;
    d.provider->update(unscaledSeconds, d);
    d.inUpdate = false;
}

std::vector<AdEvent> AdMediation::takeEvents() {
    Impl& d = *impl_;
    std::vector<AdEvent> out;
    // Stops at the first event not yet due, which keeps the order of raising. This relies on frame
    // numbers not going backwards, as later entries then never fall due before earlier ones.
    while (!d.queue.empty() && d.queue.front().deliverFrom <= d.frame) {
        out.push_back(d.queue.front().event);
        d.queue.pop_front();
    }
    return out;
}

// Counts events that are not due yet as well, so it can be above zero right after takeEvents
// returned nothing.
std::size_t AdMediation::pendingEvents() const {
    return impl_->queue.size();
}

void AdMediation::setPolicy(AdPolicy policy) {
    impl_->policy = policy;
    impl_->provider->setPolicy(policy);
    // Logged after the change, so the line carries the new policy. The result is not needed, as
    // there is no request to forward.
    impl_->record("policy", std::nullopt);
}

void AdMediation::setAdSeconds(double seconds) {
    impl_->provider->setAdSeconds(seconds);
}

AdPolicy AdMediation::policy() const {
    return impl_->policy;
}
bool AdMediation::instanceExists() const {
    return impl_->policy != AdPolicy::Off;
}
bool AdMediation::initialised() const {
    return impl_->initialised;
}

void AdMediation::initialise(bool consent) {
    // With ads off the call is logged but initialised() keeps its former value.
    if (!impl_->record("init", std::nullopt, Json{{"consent", consent}})) return;
    impl_->initialised = true;
    impl_->forward(AdRequest::Type::Initialise, 0, -1, consent);
}

// Only logged; nothing is forwarded to the provider.
void AdMediation::registerTestDevice(std::string_view id) {
    impl_->record("test_device", std::nullopt, Json{{"id", std::string(id)}});
}

void AdMediation::showInterstitial(int placement) {
    if (impl_->record("interstitial", placement)) impl_->forward(AdRequest::Type::Interstitial, placement);
}

// The handle is the index of the new slot: 0 for the first banner, 1 for the second. Slots are
// created with ads off too, so the handle works once ads are switched on.
int AdMediation::createBanner() {
    Impl& d = *impl_;
    const int view = static_cast<int>(d.banners.size());
    d.banners.emplace_back();
    d.record("banner_create", std::nullopt, Json{{"view", view}});
    return view;
}

void AdMediation::showBanner(int view, int placement) {
    Impl& d = *impl_;
    // Logging comes before the handle check, so a call with an unknown view still leaves a line.
    // With ads off it returns here without a warning.
    if (!d.record("banner_show", placement, Json{{"view", view}})) return;
    if (!d.knownView(view, "banner_show")) return;
    d.banners[static_cast<std::size_t>(view)] = placement;
    d.forward(AdRequest::Type::BannerShow, placement, view);
}

void AdMediation::hideBanner(int view) {
    Impl& d = *impl_;
    // Read before the slot is reset, so that the log and the request can name the placement being
    // hidden. If nothing was shown the log line has no placement and the request carries -1.
    const std::optional<int> shown = bannerPlacement(view);
    if (!d.record("banner_hide", shown, Json{{"view", view}})) return;
    if (!d.knownView(view, "banner_hide")) return;
    d.banners[static_cast<std::size_t>(view)].reset();
    d.forward(AdRequest::Type::BannerHide, shown.value_or(-1), view);
}

void AdMediation::hideAll() {
    Impl& d = *impl_;
    if (!d.record("hide_all", std::nullopt)) return;
    for (auto& b : d.banners)
        b.reset();
    d.forward(AdRequest::Type::HideAll, -1);
}

std::optional<int> AdMediation::bannerPlacement(int view) const {
    if (view < 0 || static_cast<std::size_t>(view) >= impl_->banners.size()) return std::nullopt;
    return impl_->banners[static_cast<std::size_t>(view)];
}

bool AdMediation::rewardedAvailable(int placement) {
    Impl& d = *impl_;
    // With ads off the provider is not asked at all.
    const bool available = d.policy != AdPolicy::Off && d.provider->rewardedAvailable(placement);
    d.record("rewarded_check", placement, Json{{"available", available}});
    return available;
}

void AdMediation::loadRewarded(int placement) {
    if (impl_->record("rewarded_load", placement)) impl_->forward(AdRequest::Type::RewardedLoad, placement);
}

void AdMediation::showRewarded(int placement) {
    if (impl_->record("rewarded_show", placement)) impl_->forward(AdRequest::Type::RewardedShow, placement);
}

void AdMediation::showIcon(int placement) {
    if (impl_->record("icon_show", placement)) impl_->forward(AdRequest::Type::IconShow, placement);
}
void AdMediation::hideIcon(int placement) {
    if (impl_->record("icon_hide", placement)) impl_->forward(AdRequest::Type::IconHide, placement);
}
void AdMediation::showNative(int placement) {
    if (impl_->record("native_show", placement)) impl_->forward(AdRequest::Type::NativeShow, placement);
}
void AdMediation::hideNative(int placement) {
    if (impl_->record("native_hide", placement)) impl_->forward(AdRequest::Type::NativeHide, placement);
}

// Sent to the provider whatever record returns: an ad that was on screen when ads were switched
// off must still be closable.
void AdMediation::closeOverlay() {
    impl_->record("overlay_close", std::nullopt);
    impl_->provider->closeOverlay(*impl_);
}

void AdMediation::clickOverlay() {
    impl_->record("overlay_click", std::nullopt);
    impl_->provider->clickOverlay(*impl_);
}

AdOverlay AdMediation::overlay() const {
    return impl_->provider->overlay();
}
AdProvider& AdMediation::provider() {
    return *impl_->provider;
}

} // namespace engine
