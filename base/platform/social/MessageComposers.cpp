#include "base/platform/social/MessageComposers.h"

DEFINE_CLASS(MFMailComposeViewController)
DEFINE_CLASS(MFMessageComposeViewController)
DEFINE_CLASS(MessageComposing)
DEFINE_CLASS(UnavailableMessageComposing)

MessageComposing& MessageComposing::instance() {
    static const bool defaultSet = [] {
        SingletonSlot<MessageComposing>::setFactory([] { return Ref<MessageComposing>(make<UnavailableMessageComposing>()); });
        return true;
    }();
    (void)defaultSet;
    return SingletonSlot<MessageComposing>::instance();
}

bool MFMailComposeViewController::canSendMail() { return MessageComposing::instance().canSendMail(); }

void MFMailComposeViewController::finishWithResult(MFMailComposeResult result) {
    if (finished_) return;
    finished_ = true;
    Ref<Object> delegate = delegate_.lock();
    if (auto* listener = dynamic_cast<MFMailComposeViewControllerDelegate*>(delegate.get()))
        listener->mailComposeControllerDidFinishWithResult(*this, result);
}

bool MFMessageComposeViewController::isAvailable() { return MessageComposing::instance().hasTextComposer(); }

bool MFMessageComposeViewController::canSendText() { return MessageComposing::instance().canSendText(); }

void MFMessageComposeViewController::finishWithResult(MessageComposeResult result) {
    if (finished_) return;
    finished_ = true;
    Ref<Object> delegate = delegate_.lock();
    if (auto* listener = dynamic_cast<MFMessageComposeViewControllerDelegate*>(delegate.get()))
        listener->messageComposeViewControllerDidFinishWithResult(*this, result);
}
