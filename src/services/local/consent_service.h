#pragma once
// Stands in for the ad network's consent service: an information update, whether a form is available, loading
// it, the consent status, and showing the form. The form is a panel on the persistent services root, so it
// outlives the start-up scene; any answer takes the status out of Required and is remembered in the player's
// preferences, so the form never loops. Answers arrive on the main thread in a later frame.

#include <functional>
#include <string>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace services::local {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
constexpr auto EnumNames(ConsentStatus) {
    return eng::NameList("Unknown", "Required", "NotRequired", "Obtained");
}

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    std::string debugGeography;  ///< "EEA" plays a device in the European Economic Area.
    std::string testDeviceId;    ///< 32 upper-case hexadecimal characters.
};

/// A loaded form; shows once, then must be loaded again.
struct ConsentForm {
    int serial = 0;
};

class ConsentService final : public eng::Component {
public:
    /// Playing a device inside the consent area: the form is required until answered.
    bool inConsentArea = false;
    /// This device's hashed id: a request whose test device matches it takes its debug geography.
    std::string deviceHashedId;
    bool formAvailable = true;
    /// An error text makes that step fail, to play a broken service.
    std::string updateError;
    std::string loadError;
    std::string showError;
    /// The form on screen; its buttons call Accept or Refuse. Hidden until shown.
    eng::Ref<eng::Object> formPanel;

    static constexpr const char* kAnswerKey = "ConsentFormAnswer";

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    static ConsentService* Of(eng::World& world);

    void RequestInfoUpdate(const ConsentRequest& request, std::function<void(std::string error)> answered,
                           const eng::Referable* owner);
    bool IsConsentFormAvailable() const { return formAvailable && updated_; }
    void LoadForm(std::function<void(ConsentForm* form, std::string error)> loaded, const eng::Referable* owner);
    ConsentStatus status() const { return status_; }
    void Show(ConsentForm* form, std::function<void(std::string error)> dismissed, const eng::Referable* owner);
    /// The request of the last update, read back by tests.
    const ConsentRequest& lastRequest() const { return request_; }

    /// The form's buttons.
    void Accept();
    void Refuse();
    bool formShown() const { return showing_; }

private:
    void Answer(bool consented);
    void Close();

    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentRequest request_;
    ConsentForm form_;
    bool updated_ = false;
    bool showing_ = false;
    std::function<void(std::string)> dismissed_;
    std::shared_ptr<eng::LifeToken> dismissedOwner_;
};

}  // namespace services::local
