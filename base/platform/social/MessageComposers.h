#pragma once
// The platform's mail and text-message composers. A backend says whether the device can
// send and shows a composer; this system has no mail or text client and hands nothing to
// another program, so the backend is UnavailableMessageComposing (nothing can be sent, the
// text composer's class exists) unless another is installed
// (SingletonSlot<MessageComposing>::install). A composer tells its delegate once how it
// ended. Main thread only.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

enum class MFMailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };
enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MFMailComposeViewController;
class MFMessageComposeViewController;

class MFMailComposeViewControllerDelegate {
public:
    virtual void mailComposeControllerDidFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result) = 0;

protected:
    ~MFMailComposeViewControllerDelegate() = default;
};

class MFMessageComposeViewControllerDelegate {
public:
    virtual void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& controller,
                                                                 MessageComposeResult result) = 0;

protected:
    ~MFMessageComposeViewControllerDelegate() = default;
};

class MFMailComposeViewController : public Object {
    DECLARE_CLASS(MFMailComposeViewController, Object)
public:
    MFMailComposeViewController() = default;
    static bool canSendMail();

    // Held weakly; answers MFMailComposeViewControllerDelegate.
    void setMailComposeDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    const String& subject() const { return subject_; }
    void setSubject(const String& subject) { subject_ = subject; }
    const String& messageBody() const { return body_; }
    bool isHTML() const { return isHTML_; }
    void setMessageBody(const String& body, bool isHTML) {
        body_ = body;
        isHTML_ = isHTML;
    }
    // The composer has ended: its delegate hears it once.
    void finishWithResult(MFMailComposeResult result);

private:
    WeakRef<Object> delegate_;
    String subject_;
    String body_;
    bool isHTML_ = false;
    bool finished_ = false;
};

class MFMessageComposeViewController : public Object {
    DECLARE_CLASS(MFMessageComposeViewController, Object)
public:
    MFMessageComposeViewController() = default;
    // Whether the platform has the text composer at all (older systems lack it).
    static bool isAvailable();
    static bool canSendText();

    void setMessageComposeDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    const String& body() const { return body_; }
    void setBody(const String& body) { body_ = body; }
    void finishWithResult(MessageComposeResult result);

private:
    WeakRef<Object> delegate_;
    String body_;
    bool finished_ = false;
};

class MessageComposing : public Object {
    DECLARE_CLASS(MessageComposing, Object)
public:
    static MessageComposing& instance();
    virtual bool canSendMail() const = 0;
    virtual bool hasTextComposer() const = 0;
    virtual bool canSendText() const = 0;
    // Shows the composer (a mail or text composer) over the application, modally.
    virtual void present(const Ref<Object>& composer) = 0;
    virtual void dismiss(const Ref<Object>& composer) = 0;

protected:
    MessageComposing() = default;
};

class UnavailableMessageComposing : public MessageComposing {
    DECLARE_CLASS(UnavailableMessageComposing, MessageComposing)
public:
    UnavailableMessageComposing() = default;
    bool canSendMail() const override { return false; }
    bool hasTextComposer() const override { return true; }
    bool canSendText() const override { return false; }
    void present(const Ref<Object>&) override {}
    void dismiss(const Ref<Object>&) override {}
};
