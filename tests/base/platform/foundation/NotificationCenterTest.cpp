#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"
#include "tests/test_support/LogCapture.h"

namespace {
struct Listener : Object {
    std::vector<std::string> heard;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    Ref<NotificationCenter> center_ = make<NotificationCenter>();
    std::vector<std::string> calls_;
    // A callback that notes `who` heard the notification's name.
    NotificationCenter::Callback note(std::string who) {
        return [this, who](const Notification& n) { calls_.push_back(who + ":" + n.name().str()); };
    }
};
}  // namespace

TEST_F(NotificationCenterTest, DeliversByNameAndSenderInRegistrationOrder) {
    Ref<Listener> senderA = make<Listener>(), senderB = make<Listener>();
    ObserverToken t1 = center_->observe("moved", nullptr, note("any sender"));
    ObserverToken t2 = center_->observe("", nullptr, note("any name"));
    ObserverToken t3 = center_->observe("moved", senderA.get(), note("from a"));
    ObserverToken t4 = center_->observe("other", nullptr, note("other"));
    ObserverToken t5 = center_->observe(String(), senderB.get(), note("anything from b"));

    struct Case {
        const char* name;
        Object* sender;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"moved", nullptr, {"any sender:moved", "any name:moved"}},
        {"moved", senderA.get(), {"any sender:moved", "any name:moved", "from a:moved"}},
        {"moved", senderB.get(), {"any sender:moved", "any name:moved", "anything from b:moved"}},
        {"other", senderA.get(), {"any name:other", "other:other"}},
        {"unheard", nullptr, {"any name:unheard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        center_->post(c.name, Value(c.sender));
        EXPECT_EQ(calls_, c.expected);
    }
}

TEST_F(NotificationCenterTest, NotificationCarriesSenderAndUserInfo) {
    Ref<Listener> sender = make<Listener>();
    Value seenSender;
    Ref<Dictionary> seenInfo;
    ObserverToken token = center_->observe("scored", nullptr, [&](const Notification& n) {
        seenSender = n.object();
        seenInfo = n.userInfo();
    });
    center_->post("scored", sender, Dictionary::with({{"points", 12}}));
    EXPECT_EQ(seenSender.object(), sender.get());
    ASSERT_TRUE(seenInfo);
    EXPECT_EQ(seenInfo->intForKey("points"), 12);

    center_->post("scored");
    EXPECT_TRUE(seenSender.isNil());
    EXPECT_FALSE(seenInfo);
}

TEST_F(NotificationCenterTest, TokenRemovesItsObserverWhenResetOrDestroyed) {
    ObserverToken kept = center_->observe("ping", nullptr, note("kept"));
    ObserverToken reset = center_->observe("ping", nullptr, note("reset"));
    {
        ObserverToken scoped = center_->observe("ping", nullptr, note("scoped"));
        ObserverToken moved = std::move(scoped);
        EXPECT_FALSE(scoped);
        center_->post("ping");
    }
    reset.reset();
    EXPECT_FALSE(reset);
    center_->post("ping");
    EXPECT_EQ(calls_, (std::vector<std::string>{"kept:ping", "reset:ping", "scoped:ping", "kept:ping"}));

    // A token may outlive its centre.
    ObserverToken orphan = make<NotificationCenter>()->observe("ping", nullptr, note("orphan"));
    orphan.reset();
}

TEST_F(NotificationCenterTest, WeakObserversAreDroppedWhenTheyDie) {
    Ref<Listener> alive = make<Listener>();
    WeakRef<Listener> weakDead;
    std::atomic<int> deadCalls{0};
    {
        Ref<Listener> dead = make<Listener>();
        weakDead = dead;
        Listener* raw = dead.get();
        center_->addObserver(dead.get(), [raw, &deadCalls](const Notification& n) {
            ++deadCalls;
            raw->heard.push_back(n.name().str());
        }, "tick");
    }
    Listener* raw = alive.get();
    center_->addObserver(alive.get(), [raw](const Notification& n) { raw->heard.push_back(n.name().str()); }, "tick");
    EXPECT_TRUE(weakDead.expired());
    center_->post("tick");
    center_->post("tick");
    EXPECT_EQ(deadCalls.load(), 0);
    EXPECT_EQ(alive->heard, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(NotificationCenterTest, DeadObserversDoNotPileUpWithoutPosts) {
    // The callbacks hold a reference each: a dropped entry releases it.
    Ref<Listener> payload = make<Listener>();
    for (int i = 0; i < 1000; ++i) {
        Ref<Listener> shortLived = make<Listener>();
        center_->addObserver(shortLived.get(), [payload](const Notification&) {}, "never posted");
    }
    EXPECT_LT(payload->retainCount(), 200u);
}

TEST_F(NotificationCenterTest, ObserversRegisteringInTheirConstructorSurviveSweeps) {
    struct SelfRegistering : Listener {
        explicit SelfRegistering(NotificationCenter& center) {
            for (int i = 0; i < 3; ++i) {
                SelfRegistering* self = this;
                center.addObserver(this, [self](const Notification& n) { self->heard.push_back(n.name().str()); }, "hello");
            }
        }
    };
    std::vector<Ref<SelfRegistering>> observers;
    for (int i = 0; i < 100; ++i) observers.push_back(make<SelfRegistering>(*center_));  // enough to sweep
    center_->post("hello");
    for (const auto& o : observers) EXPECT_EQ(o->heard.size(), 3u);
}

TEST_F(NotificationCenterTest, RemoveObserverByNameAndSender) {
    Ref<Listener> observer = make<Listener>(), other = make<Listener>();
    Ref<Listener> senderA = make<Listener>(), senderB = make<Listener>();
    auto add = [&](Object* who, const char* tag, const char* name, const Object* sender) {
        center_->addObserver(who, note(tag), name, sender);
    };
    struct Case {
        const char* removeName;
        Object* removeSender;
        std::vector<std::string> remaining;  // what a post of each of "x" and "y" from a and b reaches
    };
    // Removing by name or sender reaches only registrations that named that name or sender.
    const Case cases[] = {
        {nullptr, nullptr, {"other:x", "other:x"}},
        {"x", nullptr, {"other:x", "any:x", "other:x", "any:x", "y from a:y", "any:y", "any:y"}},
        {"x", senderA.get(), {"other:x", "any:x", "x from b:x", "other:x", "any:x", "y from a:y", "any:y", "any:y"}},
        {nullptr, senderA.get(), {"other:x", "any:x", "x from b:x", "other:x", "any:x", "any:y", "any:y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.removeName ? c.removeName : "nil") << " " << c.removeSender);
        center_ = make<NotificationCenter>();
        add(observer.get(), "x from a", "x", senderA.get());
        add(observer.get(), "x from b", "x", senderB.get());
        add(other.get(), "other", "x", nullptr);
        add(observer.get(), "y from a", "y", senderA.get());
        add(observer.get(), "any", nullptr, nullptr);
        center_->removeObserver(observer.get(), c.removeName, c.removeSender);
        calls_.clear();
        center_->post("x", senderA);
        center_->post("x", senderB);
        center_->post("y", senderA);
        center_->post("y", senderB);
        std::vector<std::string> expected = c.remaining;
        std::sort(expected.begin(), expected.end());
        std::sort(calls_.begin(), calls_.end());
        EXPECT_EQ(calls_, expected);
    }
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringDispatchAreNotCalled) {
    Ref<Listener> victim = make<Listener>();
    Ref<Listener> dying = make<Listener>();
    ObserverToken victimToken, selfToken;
    selfToken = center_->observe("go", nullptr, [&](const Notification&) {
        calls_.push_back("self");
        selfToken.reset();  // removes itself while running
    });
    ObserverToken remover = center_->observe("go", nullptr, [&](const Notification&) {
        calls_.push_back("remover");
        victimToken.reset();
        center_->removeObserver(victim.get());
        dying = nullptr;  // an observer that dies during the post is not reached either
    });
    victimToken = center_->observe("go", nullptr, note("token victim"));
    center_->addObserver(victim.get(), note("weak victim"), "go");
    center_->addObserver(dying.get(), note("dying"), "go");
    ObserverToken last = center_->observe("go", nullptr, note("last"));

    center_->post("go");
    center_->post("go");
    EXPECT_EQ(calls_, (std::vector<std::string>{"self", "remover", "last:go", "remover", "last:go"}));
}

TEST_F(NotificationCenterTest, ObserversAddedDuringDispatchWaitForTheNextPost) {
    std::vector<ObserverToken> added;
    ObserverToken adder = center_->observe("grow", nullptr, [&](const Notification&) {
        calls_.push_back("adder");
        added.push_back(center_->observe("grow", nullptr, note("added " + std::to_string(added.size()))));
    });
    center_->post("grow");
    EXPECT_EQ(calls_, std::vector<std::string>{"adder"});
    calls_.clear();
    center_->post("grow");
    EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "added 0:grow"}));
}

TEST_F(NotificationCenterTest, CallbacksMayPostAgain) {
    int depth = 0;
    ObserverToken outer = center_->observe("outer", nullptr, [&](const Notification&) {
        calls_.push_back("outer");
        center_->post("inner");
        calls_.push_back("outer done");
    });
    ObserverToken inner = center_->observe("inner", nullptr, [&](const Notification&) {
        calls_.push_back("inner");
        if (++depth < 3) center_->post("inner");
    });
    center_->post("outer");
    EXPECT_EQ(calls_, (std::vector<std::string>{"outer", "inner", "inner", "inner", "outer done"}));
}

TEST_F(NotificationCenterTest, PostWithoutANameIsRefused) {
    LogCapture log;
    ObserverToken all = center_->observe(String(), nullptr, note("all"));
    center_->post(String());
    center_->post("");
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(NotificationCenterTest, RegistrationAndPostingFromManyThreads) {
    constexpr int kThreads = 4, kRounds = 300;
    std::atomic<int> heard{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                Ref<Listener> weakOne = make<Listener>();
                center_->addObserver(weakOne.get(), [&](const Notification&) { ++heard; }, "busy");
                ObserverToken token = center_->observe("busy", nullptr, [&](const Notification&) { ++heard; });
                center_->post("busy");
                if (i % 2) center_->removeObserver(weakOne.get());
            }
        });
    for (std::thread& t : threads) t.join();
    // Each post reaches at least the two registrations its own thread holds.
    EXPECT_GE(heard.load(), kThreads * kRounds * 2);
    heard = 0;
    center_->post("busy");
    EXPECT_EQ(heard.load(), 0);
}

TEST_F(NotificationCenterTest, DefaultCenterIsAResettableSingleton) {
    NotificationCenter& first = NotificationCenter::defaultCenter();
    EXPECT_EQ(&first, &NotificationCenter::defaultCenter());
    ObserverToken token = first.observe("shared", nullptr, note("shared"));
    SingletonSlot<NotificationCenter>::reset();
    NotificationCenter::defaultCenter().post("shared");
    EXPECT_TRUE(calls_.empty());
}
