#pragma once
// Ad mediation: the game's one entry point for interstitials, banners, rewarded videos and icon/native
// views, each requested at an integer placement. A provider decides what is served (LocalAdProvider by
// default, no network). Outcomes come back as AdEvents that are never delivered inside the request that
// caused them: takeEvents() in a later frame hands them over, so game code is never re-entered.
// Every request and every event is appended to ads.jsonl in the data directory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// fill: ads are served; nofill: every ad fails; off: the ad-free build, every request does nothing.
enum class AdPolicy { Fill, NoFill, Off };
std::string_view adPolicyName(AdPolicy policy);
/// Reads "fill", "nofill" or "off".
std::optional<AdPolicy> parseAdPolicy(std::string_view text);

enum class AdKind { Interstitial, Banner, Rewarded, Icon, Native };
std::string_view adKindName(AdKind kind);

enum class AdEventType { Shown, Closed, Clicked, Failed, Completed };
std::string_view adEventName(AdEventType type);

struct AdEvent {
    AdEventType type = AdEventType::Shown;
    AdKind kind = AdKind::Interstitial;
    int placement = 0;
    int view = -1;           // banner view handle, -1 for other kinds
    std::uint64_t frame = 0; // frame in which the provider raised it
};

/// What a renderer needs to draw the full-screen ad currently showing.
struct AdOverlay {
    bool showing = false;
    AdKind kind = AdKind::Interstitial;
    int placement = 0;
    std::string label;        // e.g. "Ad: rewarded 5"
    double secondsLeft = 0.0; // unscaled seconds until it ends by itself
};

/// One request as the façade hands it to a provider.
struct AdRequest {
    enum class Type {
        Initialise,
        Interstitial,
        BannerShow,
        BannerHide,
        HideAll,
        RewardedLoad,
        RewardedShow,
        IconShow,
        IconHide,
        NativeShow,
        NativeHide
    };
    Type type = Type::Initialise;
    int placement = 0;
    int view = -1;
    bool consent = false;
};

/// Raises events for the façade to queue; kept behind an interface so a provider never sees the queue.
class AdEventSink {
  public:
    virtual void raise(AdEventType type, AdKind kind, int placement, int view) = 0;

  protected:
    ~AdEventSink() = default;
};

/// Serves ads. Requests reach it only while the policy is not Off.
class AdProvider {
  public:
    virtual ~AdProvider() = default;
    virtual void setPolicy(AdPolicy policy) = 0;
    virtual void request(const AdRequest& request, AdEventSink& sink) = 0;
    virtual bool rewardedAvailable(int placement) const = 0;
    /// Advances by unscaled seconds; ads whose time is up raise their events.
    virtual void update(double unscaledSeconds, AdEventSink& sink) = 0;
    /// The user pressed the full-screen ad's close button / the ad itself.
    virtual void closeOverlay(AdEventSink& sink) = 0;
    virtual void clickOverlay(AdEventSink& sink) = 0;
    virtual AdOverlay overlay() const = 0;
    /// Unscaled seconds a full-screen ad lasts, where the provider decides that.
    virtual void setAdSeconds(double) {}
};

/// The provider used here: no network. With fill an interstitial or rewarded video shows for
/// `adSeconds` of unscaled time, then a rewarded video raises completed, and closed follows; banners,
/// icons and native views raise shown. With nofill every show raises failed and no rewarded video is
/// ever available. Only one full-screen ad shows at a time; a second request meanwhile fails.
class LocalAdProvider final : public AdProvider {
  public:
    explicit LocalAdProvider(double adSeconds = 2.0);
    void setAdSeconds(double seconds) override;
    double adSeconds() const { return adSeconds_; }

    void setPolicy(AdPolicy policy) override { policy_ = policy; }
    void request(const AdRequest& request, AdEventSink& sink) override;
    bool rewardedAvailable(int placement) const override;
    void update(double unscaledSeconds, AdEventSink& sink) override;
    void closeOverlay(AdEventSink& sink) override;
    void clickOverlay(AdEventSink& sink) override;
    AdOverlay overlay() const override;

  private:
    void showFullScreen(AdKind kind, int placement, AdEventSink& sink);
    void endFullScreen(bool toTheEnd, AdEventSink& sink);

    AdPolicy policy_ = AdPolicy::Fill;
    double adSeconds_ = 2.0; // unscaled seconds a full-screen ad lasts
    bool showing_ = false;
    AdKind showingKind_ = AdKind::Interstitial;
    int showingPlacement_ = 0;
    double shownFor_ = 0.0; // unscaled seconds the current ad has been on screen
};

class AdMediation {
  public:
    /// `dataDirectory` receives ads.jsonl (empty: no file). Without a provider a LocalAdProvider is used.
    explicit AdMediation(std::filesystem::path dataDirectory = {}, AdPolicy policy = AdPolicy::Fill,
                         std::unique_ptr<AdProvider> provider = nullptr);
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    /// Called once at the start of every frame with the frame number and the unscaled frame time.
    void update(std::uint64_t frameNumber, double unscaledSeconds);
    /// Events raised before the current frame began, oldest first; each is handed over once.
    std::vector<AdEvent> takeEvents();
    std::size_t pendingEvents() const;

    void setPolicy(AdPolicy policy);
    AdPolicy policy() const;

    /// Negative or non-finite values are ignored.
    void setAdSeconds(double seconds);

    /// The mediation instance is there unless ads are off. Requests are served before initialise() too,
    /// so a run started directly on a gameplay scene still sees its ads.
    bool instanceExists() const;
    void initialise(bool consent);
    bool initialised() const;
    void registerTestDevice(std::string_view id);

    void showInterstitial(int placement);

    /// A banner view handle (no explicit size or position: the placement decides).
    int createBanner();
    void showBanner(int view, int placement);
    void hideBanner(int view);
    /// Hides every banner, icon and native view.
    void hideAll();
    /// Placement shown in a banner view, or nullopt when hidden or unknown.
    std::optional<int> bannerPlacement(int view) const;

    bool rewardedAvailable(int placement);
    void loadRewarded(int placement);
    void showRewarded(int placement);

    void showIcon(int placement);
    void hideIcon(int placement);
    void showNative(int placement);
    void hideNative(int placement);

    /// Window input on the full-screen ad: the close button and a click on the ad.
    void closeOverlay();
    void clickOverlay();
    AdOverlay overlay() const;

    AdProvider& provider();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
