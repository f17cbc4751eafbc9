// The Android services' JNI glue against a desktop Java VM: the real channel classes of the
// Android project with a stand-in for the phone's AdBridge, and the phone's own NetworkWatcher
// over scripted connectivity (the Android API's stand-ins in api/). Each call of the game must
// reach Java with its arguments; each notification, sent from a Java thread, must reach the game
// only when the game thread runs its pending calls, and on that thread. Also StartGate, which
// holds the advertising calls until the SDK has started.

#include <jni.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/android_ads.h"
#include "platform/android/android_network.h"
#include "platform/android/android_services.h"
#include "platform/runtime/stage.h"

// The Java VM keeps what it allocates until the process ends; under LeakSanitizer only leaks of
// our own code count.
extern "C" const char* __lsan_default_suppressions() {
  // Each line is a pattern matched against the frames of a leak's allocation stack; one matching
  // frame is enough to leave that leak out of the report, so a library not listed here still
  // counts.
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet.so\n";
}

namespace lockroom {
namespace {

// One VM for the whole test program: a process can create only one.
JNIEnv* javaEnv() {
  // The initializer of a static runs once, so a failed start is kept as null and not tried again:
  // each later test then stops in its SetUp instead of making a second attempt in the same
  // process.
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + LOCKROOM_JAVA_CLASSES;
    JavaVMOption options[2];
    // The option holds a bare pointer into classPath, so the string has to stay alive and
    // unchanged until JNI_CreateJavaVM has returned.
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");  // misuse of JNI is fatal
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the VM does not know makes the start fail instead of being skipped, so the JNI
    // checks cannot go missing unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    void* env = nullptr;
    // The cast gives both returns of the lambda the type JavaVM*; a bare nullptr would have a type
    // of its own and the return type could not be deduced.
    if (JNI_CreateJavaVM(&created, &env, &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    return created;
  }();
  if (!vm) return nullptr;
  void* env = nullptr;
  // GetEnv gives an environment only to a thread attached to the VM. The thread that created the
  // VM is attached already; a call from a thread that is not attached gets null here. Version 1.6
  // is a minimum, which a 1.8 VM meets.
  return vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

// A new instance of a stand-in class, as a local reference.
jobject newInstance(JNIEnv* env, const char* className) {
  jclass cls = env->FindClass(className);
  if (!cls) return nullptr;
  jobject o = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
  // A constructor that threw leaves an exception pending, and few JNI functions may be called in
  // that state. It is cleared here, so the caller learns of the failure by the null alone.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    o = nullptr;
  }
  // The test runs outside any Java method, so no return to Java frees its local references. They
  // pile up over the whole program unless each is deleted by hand, which is why the helpers here
  // do so.
  env->DeleteLocalRef(cls);
  return o;
}

// Calls a void method of a stand-in and fails the test if it threw.
void callJava(JNIEnv* env, jobject o, const char* name, const char* signature, std::vector<jvalue> args = {}) {
  // The arguments travel as untyped jvalue unions, so their number, order and types must agree
  // with the signature text; the C++ compiler cannot check that.
  jclass cls = env->GetObjectClass(o);
  jmethodID m = env->GetMethodID(cls, name, signature);
  env->DeleteLocalRef(cls);
  // A fatal assertion leaves only this function. The test that called it goes on to its next line,
  // already marked as failed.
  ASSERT_NE(m, nullptr) << name;
  env->CallVoidMethodA(o, m, args.data());
  if (env->ExceptionCheck()) {
    // The stack trace is printed before the exception is cleared, since clearing it loses it;
    // clearing is needed before the test makes further JNI calls.
    env->ExceptionDescribe();
    env->ExceptionClear();
    FAIL() << name << " threw";
  }
}

// Writes down each notification with the thread it came on.
class RecordingListener : public AdListener {
 public:
  void onAdClosed(AdKind kind) override { add("closed", kind); }
  void onAdFailed(AdKind kind) override { add("failed", kind); }
  void onAdLoaded(AdKind kind) override { add("loaded", kind); }
  void onAdLeftApplication(AdKind kind) override { add("left", kind); }
  void onAdOpened(AdKind kind) override { add("opened", kind); }
  void onBannerSized(double w, double h) override {
    add("sized " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
  }
  void onRewardStarted() override { add("reward started"); }
  void onRewardFinished() override { add("reward finished"); }
  void onRewardDelivered() override { add("reward delivered"); }

  // log and threads grow together in add, so entry i of one belongs to entry i of the other; a
  // test that clears one must clear the other too. There is no lock, as the tests read them after
  // the sending thread has ended.
  std::vector<std::string> log;
  std::vector<std::thread::id> threads;

 private:
  void add(const char* what, AdKind kind) {
    // Indexed by the numeric value of the kind, so the names must stand in the order of AdKind's
    // enumerators, and a new kind needs a name here.
    static const char* const kNames[] = {"banner", "interstitial", "reward"};
    add(std::string(what) + ' ' + kNames[static_cast<int>(kind)]);
  }
  void add(std::string line) {
    log.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
};

// The game thread's queue, and the threads its wake-ups came from.
class JniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env = javaEnv();
    ASSERT_NE(env, nullptr) << "the Java VM did not start (class path " << LOCKROOM_JAVA_CLASSES << ")";
  }

  // Returns the calls the Java object has written down and is expected to empty its list in doing
  // so: the tests that take after each call compare with that one call alone.
  std::vector<std::string> takeCalls(jobject bridge) {
    jclass cls = env->GetObjectClass(bridge);
    jmethodID take = env->GetMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    auto array = static_cast<jobjectArray>(env->CallObjectMethod(bridge, take));
    std::vector<std::string> lines;
    if (env->ExceptionCheck() || !array) {
      env->ExceptionClear();
      // A function that returns a value cannot use the fatal assertions, so the failure is
      // recorded and an empty list returned, which then fails the caller's comparison as well.
      ADD_FAILURE() << "takeCalls failed";
      return lines;
    }
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
      auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
      lines.push_back(textOf(env, s));
      env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(array);
    return lines;
  }

  JNIEnv* env = nullptr;
  // The fixture is built on the thread that runs the test, and that thread plays the game thread
  // throughout.
  const std::thread::id gameThread = std::this_thread::get_id();
  std::vector<std::thread::id> wakes;
  // The callback writes to wakes from whatever thread posts a call. wakes is declared first so
  // that it is built before the queue and destroyed after it.
  PendingCalls pending{[this] { wakes.push_back(std::this_thread::get_id()); }};
};

class AdsJniTest : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so this one has to look
    // for the failure itself; without the check it would go on with a null env.
    if (HasFatalFailure()) return;
    bridge = newInstance(env, "org/lockroom/game/AdBridge");
    ASSERT_NE(bridge, nullptr);
    ads = std::make_unique<AndroidAds>(env, bridge, pending);
    ASSERT_TRUE(ads->attached());
  }
  void TearDown() override {
    // The service goes first, while the channel's reference and the queue still exist. TearDown
    // also runs after a failed SetUp, hence the null check on the bridge below.
    ads.reset();
    if (bridge) env->DeleteLocalRef(bridge);
  }

  void fire(int kind, int event) { callJava(env, bridge, "fire", "(II)V", {javaArg(kind), javaArg(event)}); }

  Stage stage;
  RecordingListener listener;
  jobject bridge = nullptr;
  std::unique_ptr<AndroidAds> ads;
};

TEST_F(AdsJniTest, EachCallReachesJavaWithItsArguments) {
  struct Case {
    std::function<void(AdService&)> call;
    std::string java;
  };
  // The start call takes the fixture's stage and listener by reference, so its lambda captures;
  // the others need nothing. In the first placement 630 / 720 gives 0.875, in the second 640 /
  // 1280 and 360 / 720 both give 0.5.
  const std::vector<Case> cases = {
      {[&](AdService& a) { a.start(stage, "ca-app-pub-1~2", listener); }, "start ca-app-pub-1~2"},
      {[](AdService& a) { a.setUpBanner("unit/banner"); }, "setUpBanner unit/banner"},
      {[](AdService& a) { a.loadBanner(); }, "loadBanner"},
      {[](AdService& a) { a.disposeBanner(); }, "disposeBanner"},
      // Stage units become fractions of the view: 1280 x 720 is the stage.
      {[](AdService& a) { a.placeBanner(0, 630); }, "placeBanner 0.0 0.875"},
      {[](AdService& a) { a.placeBanner(640, 360); }, "placeBanner 0.5 0.5"},
      {[](AdService& a) { a.setUpInterstitial("unit/inter"); }, "setUpInterstitial unit/inter"},
      {[](AdService& a) { a.loadInterstitial(); }, "loadInterstitial"},
      {[](AdService& a) { a.showInterstitial(); }, "showInterstitial"},
      {[](AdService& a) { a.disposeInterstitial(); }, "disposeInterstitial"},
      {[](AdService& a) { a.loadReward("unit/reward"); }, "loadReward unit/reward"},
      {[](AdService& a) { a.showReward(); }, "showReward"},
  };
  for (const auto& c : cases) {
    c.call(*ads);
    // Taken after every call, so a call that reached Java twice, or set off a second one, shows up
    // as an extra line in its own round.
    EXPECT_EQ(takeCalls(bridge), std::vector<std::string>{c.java});
  }
  EXPECT_TRUE(pending.empty()) << "a call of the game made the channel notify";
}

TEST_F(AdsJniTest, NotificationsWaitForTheGameThreadAndArriveOnIt) {
  ads->start(stage, "app", listener);
  struct Case {
    int kind, event;
    std::string delivered;
  };
  using namespace ad_channel;
  // The three reward events have no kind in their text because their listener methods take none;
  // closing, loading and failing share one method among the kinds and are told apart by the
  // argument.
  const std::vector<Case> cases = {
      {kBanner, kLoaded, "loaded banner"},
      {kBanner, kFailed, "failed banner"},
      {kBanner, kOpened, "opened banner"},
      {kBanner, kLeftApplication, "left banner"},
      {kBanner, kClosed, "closed banner"},
      {kInterstitial, kLoaded, "loaded interstitial"},
      {kInterstitial, kFailed, "failed interstitial"},
      {kInterstitial, kOpened, "opened interstitial"},
      {kInterstitial, kClosed, "closed interstitial"},
      {kReward, kLoaded, "loaded reward"},
      {kReward, kFailed, "failed reward"},
      {kReward, kRewardStarted, "reward started"},
      {kReward, kRewardFinished, "reward finished"},
      {kReward, kRewardDelivered, "reward delivered"},
      {kReward, kClosed, "closed reward"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delivered);
    wakes.clear();
    fire(c.kind, c.event);  // returns once the Java thread has ended
    EXPECT_TRUE(listener.log.empty()) << "delivered on the Java thread";
    // The queue was emptied in the round before, so this one notification must wake the game
    // thread exactly once. The assertion is fatal because the next line reads the first entry.
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_NE(wakes[0], gameThread) << "the wake-up should come from the Java thread";
    EXPECT_EQ(pending.runAll(), 1u);
    EXPECT_EQ(listener.log, std::vector<std::string>{c.delivered});
    ASSERT_EQ(listener.threads.size(), 1u);
    EXPECT_EQ(listener.threads[0], gameThread);
    listener.log.clear();
    listener.threads.clear();
  }
}

TEST_F(AdsJniTest, SeveralNotificationsKeepTheirOrderAndWakeOnce) {
  ads->start(stage, "app", listener);
  using namespace ad_channel;
  fire(kInterstitial, kOpened);
  fire(kInterstitial, kClosed);
  fire(kReward, kRewardFinished);
  // The queue wakes the game thread for the first call and stays quiet while calls are still
  // waiting, so three notifications give one wake-up and a single runAll delivers all three.
  EXPECT_EQ(wakes.size(), 1u);
  EXPECT_EQ(pending.runAll(), 3u);
  // The extra parentheses keep the preprocessor from taking the commas inside the braces for
  // separators of macro arguments.
  EXPECT_EQ(listener.log, (std::vector<std::string>{"opened interstitial", "closed interstitial", "reward finished"}));
}

TEST_F(AdsJniTest, TheBannerSizeComesBeforeItsLoadAndGivesItsHeightInStageUnits) {
  ads->start(stage, "app", listener);
  EXPECT_EQ(ads->bannerHeight(), 0);
  // The size comes as fractions of the view: 0.5 x 1280 is 640 and 0.125 x 720 is 90. Both
  // fractions are exact in a float, so the height can be compared without a tolerance.
  callJava(env, bridge, "fireBannerSize", "(FF)V", {javaArg(0.5f), javaArg(0.125f)});
  fire(ad_channel::kBanner, ad_channel::kLoaded);
  EXPECT_EQ(ads->bannerHeight(), 0) << "measured before the game thread took the notification";
  pending.runAll();
  EXPECT_DOUBLE_EQ(ads->bannerHeight(), 90);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"sized 640x90", "loaded banner"}));
}

TEST_F(AdsJniTest, UnknownCodesAreDropped) {
  ads->start(stage, "app", listener);
  // Three ways to be unknown: a bad kind with a good event, a good kind with a bad event, and both
  // bad. The queue is checked before it is run, so the codes must be dropped on arrival and not at
  // delivery.
  fire(3, ad_channel::kLoaded);
  fire(ad_channel::kBanner, 99);
  fire(-1, -1);
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(pending.runAll(), 0u);
  EXPECT_TRUE(listener.log.empty());
}

TEST_F(AdsJniTest, AJavaExceptionFailsThatCallOnly) {
  callJava(env, bridge, "throwOnNextCall", "()V");
  ads->loadBanner();  // throws in Java; must leave no pending exception behind (-Xcheck:jni)
  EXPECT_FALSE(env->ExceptionCheck());
  ads->loadReward("unit/reward");
  EXPECT_EQ(takeCalls(bridge), (std::vector<std::string>{"loadBanner", "loadReward unit/reward"}));
}

TEST_F(AdsJniTest, NothingReachesAServiceThatIsGone) {
  ads->start(stage, "app", listener);
  fire(ad_channel::kInterstitial, ad_channel::kClosed);  // posted, not yet run
  // Destroying the service has to take back the call queued above, which would otherwise run later
  // against a service that no longer exists.
  ads.reset();
  EXPECT_TRUE(pending.empty()) << "what the service left behind must not run after it";
  // The Java object outlives the service and can still fire, so this covers the other path: a
  // notification that comes after the detachment must not even be queued.
  fire(ad_channel::kInterstitial, ad_channel::kLoaded);  // the channel is detached
  EXPECT_EQ(pending.runAll(), 0u);
  EXPECT_TRUE(listener.log.empty());
}

TEST_F(JniTest, AChannelThatIsNotAnAdChannelIsRefused) {
  // A plain Object has none of the methods a channel needs. The service must report itself as not
  // attached and clear the exception of any failed lookup, so the caller may go on using env.
  jobject notAChannel = newInstance(env, "java/lang/Object");
  AndroidAds ads(env, notAChannel, pending);
  EXPECT_FALSE(ads.attached());
  EXPECT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(notAChannel);
  AndroidAds none(env, nullptr, pending);
  EXPECT_FALSE(none.attached());
}

// --- what the activity hands over ---

// A StandInHost, with or without its channels.
jobject newHost(JNIEnv* env, bool withChannels) {
  jclass cls = env->FindClass("org/lockroom/game/StandInHost");
  if (!cls) return nullptr;
  // The constructor takes one boolean, the Z of the signature, and the result is passed as a JNI
  // constant to match it.
  jobject o = env->NewObject(cls, env->GetMethodID(cls, "<init>", "(Z)V"), withChannels ? JNI_TRUE : JNI_FALSE);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    o = nullptr;
  }
  env->DeleteLocalRef(cls);
  return o;
}

TEST_F(AdsJniTest, TheHostsChannelsBecomeTheServices) {
  jobject host = newHost(env, true);
  ASSERT_NE(host, nullptr);
  const AndroidServices services = androidServicesOf(env, host, pending);
  ASSERT_NE(services.ads, nullptr);
  ASSERT_NE(services.network, nullptr);
  EXPECT_TRUE(services.network->attached());

  // The service drives the host's own channel.
  jclass cls = env->GetObjectClass(host);
  jobject channel = env->CallObjectMethod(host, env->GetMethodID(cls, "adChannel", "()Lorg/lockroom/game/AdChannel;"));
  env->DeleteLocalRef(cls);
  ASSERT_FALSE(env->ExceptionCheck());
  ASSERT_NE(channel, nullptr);
  services.ads->loadReward("unit/r");
  // The calls are read from the channel fetched from the host, not from the fixture's own bridge,
  // which is a separate object; that shows which channel the service was built on.
  EXPECT_EQ(takeCalls(channel), std::vector<std::string>{"loadReward unit/r"});
  env->DeleteLocalRef(channel);
  env->DeleteLocalRef(host);
}

TEST_F(JniTest, AHostWithoutChannelsGivesNoAdvertisingAndAnEmptyNetwork) {
  jobject host = newHost(env, false);
  ASSERT_NE(host, nullptr);
  // A host that has no channels and no host at all must look the same to the game. Advertising may
  // be null, but the network service must exist, so that it can be asked for its interfaces and
  // answer with none.
  for (jobject h : {host, static_cast<jobject>(nullptr)}) {
    const AndroidServices services = androidServicesOf(env, h, pending);
    EXPECT_EQ(services.ads, nullptr);
    ASSERT_NE(services.network, nullptr);
    EXPECT_FALSE(services.network->attached());
    EXPECT_TRUE(services.network->interfaces().empty());
    EXPECT_FALSE(env->ExceptionCheck());
  }
  env->DeleteLocalRef(host);
}

// --- network status ---

class NetworkJniTest : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    if (HasFatalFailure()) return;
    watcher = newInstance(env, "org/lockroom/game/ReportingChannel");
    ASSERT_NE(watcher, nullptr);
  }
  void TearDown() override {
    if (watcher) env->DeleteLocalRef(watcher);
  }

  // Reports the networks from a Java thread.
  void change(const std::vector<std::pair<std::string, bool>>& networks) {
    // Builds two parallel arrays, names and flags, where index i in both describes one network. An
    // empty list gives two arrays of length zero, which is a report in its own right: no networks.
    jclass stringClass = env->FindClass("java/lang/String");
    const auto n = static_cast<jsize>(networks.size());
    jobjectArray names = env->NewObjectArray(n, stringClass, nullptr);
    jbooleanArray active = env->NewBooleanArray(n);
    for (jsize i = 0; i < n; ++i) {
      const auto& [name, up] = networks[static_cast<std::size_t>(i)];
      jstring s = env->NewStringUTF(name.c_str());
      env->SetObjectArrayElement(names, i, s);
      // The array now holds its own reference to the string, so the local one can go at once and a
      // long list does not use up local references.
      env->DeleteLocalRef(s);
      const jboolean b = up ? JNI_TRUE : JNI_FALSE;
      env->SetBooleanArrayRegion(active, i, 1, &b);
    }
    callJava(env, watcher, "change", "([Ljava/lang/String;[Z)V", {javaArg(names), javaArg(active)});
    env->DeleteLocalRef(names);
    env->DeleteLocalRef(active);
    env->DeleteLocalRef(stringClass);
  }

  // Reduces each interface to its name and state, so that a list can be compared with one written
  // out in the test.
  static std::vector<std::pair<std::string, bool>> pairs(const std::vector<NetworkInterface>& list) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& i : list) out.emplace_back(i.name, i.active);
    return out;
  }

  jobject watcher = nullptr;
};

TEST_F(NetworkJniTest, TheLatestReportIsTheListFromTheStart) {
  // Reported before any status exists, so the status can learn of it only by reading the channel's
  // latest list while it is being built.
  change({{"wlan0", true}, {"rmnet0", false}});
  AndroidNetworkStatus network(env, watcher, pending);
  ASSERT_TRUE(network.attached());
  EXPECT_EQ(pairs(network.interfaces()), (std::vector<std::pair<std::string, bool>>{{"wlan0", true}, {"rmnet0", false}}));
  EXPECT_TRUE(network.anyActive());
  EXPECT_TRUE(pending.empty()) << "the first list is no change";
}

TEST_F(NetworkJniTest, ChangesReachTheGameThreadOnly) {
  AndroidNetworkStatus network(env, watcher, pending);
  ASSERT_TRUE(network.attached());
  EXPECT_TRUE(network.interfaces().empty());
  std::vector<std::thread::id> notified;
  network.subscribe(this, "check", [&] { notified.push_back(std::this_thread::get_id()); });

  // Each report differs from the one before it, including the step to an empty list and back, so
  // each must bring one notification. The last leaves one inactive network, which is why anyActive
  // is false at the end.
  const std::vector<std::vector<std::pair<std::string, bool>>> reports = {
      {{"wlan0", true}},
      {{"wlan0", false}, {"rmnet0", true}},
      {},
      {{"wlan0", false}},
  };
  for (const auto& report : reports) {
    wakes.clear();
    notified.clear();
    // A copy, not a reference, so that a change made to the list on the Java thread would show up
    // as a difference.
    const auto before = network.interfaces();
    change(report);
    EXPECT_EQ(pairs(network.interfaces()), pairs(before)) << "the list moved on the Java thread";
    EXPECT_TRUE(notified.empty());
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_NE(wakes[0], gameThread);
    EXPECT_EQ(pending.runAll(), 1u);
    EXPECT_EQ(pairs(network.interfaces()), report);
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0], gameThread);
  }
  EXPECT_FALSE(network.anyActive());
}

TEST_F(NetworkJniTest, NothingReachesAStatusThatIsGone) {
  auto network = std::make_unique<AndroidNetworkStatus>(env, watcher, pending);
  change({{"wlan0", true}});
  network.reset();
  EXPECT_TRUE(pending.empty());
  change({{"wlan0", false}});
  EXPECT_EQ(pending.runAll(), 0u);
}

// --- the phone's NetworkWatcher, over scripted connectivity ---

class WatcherJniTest : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    if (HasFatalFailure()) return;
    system = newInstance(env, "org/lockroom/game/ScriptedConnectivity");
    ASSERT_NE(system, nullptr);
    jclass cls = env->GetObjectClass(system);
    // The watcher belongs to the scripted system, which feeds it events. The tests keep both:
    // events go in through system, and the status listens on watcher.
    watcher = env->CallObjectMethod(system, env->GetMethodID(cls, "watcher", "()Lorg/lockroom/game/NetworkChannel;"));
    env->DeleteLocalRef(cls);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(watcher, nullptr);
  }
  void TearDown() override {
    if (watcher) env->DeleteLocalRef(watcher);
    if (system) env->DeleteLocalRef(system);
  }

  // One event of the system's, by the name of ScriptedConnectivity's method.
  struct Event {
    std::string what;  // available, availableButGone, validated, renamed, lost
    int id;
    std::string name;
    bool validated;
  };
  void deliver(const Event& e) {
    jstring name = env->NewStringUTF(e.name.c_str());
    // The signatures' Z reads the union's z member, so the flag has to be stored there.
    const jvalue flag = [&] { jvalue v; v.z = e.validated ? JNI_TRUE : JNI_FALSE; return v; }();
    if (e.what == "available") {
      callJava(env, system, "available", "(ILjava/lang/String;Z)V", {javaArg(e.id), javaArg(name), flag});
    } else if (e.what == "availableButGone") {
      callJava(env, system, "availableButGone", "(I)V", {javaArg(e.id)});
    } else if (e.what == "validated") {
      callJava(env, system, "validated", "(IZ)V", {javaArg(e.id), flag});
    } else if (e.what == "renamed") {
      callJava(env, system, "renamed", "(ILjava/lang/String;)V", {javaArg(e.id), javaArg(name)});
    } else if (e.what == "lost") {
      callJava(env, system, "lost", "(I)V", {javaArg(e.id)});
    } else {
      // Not fatal, so that the name's local reference below is still released.
      ADD_FAILURE() << "no event " << e.what;
    }
    env->DeleteLocalRef(name);
  }

  int registrations() {
    jclass cls = env->GetObjectClass(system);
    const jint n = env->CallIntMethod(system, env->GetMethodID(cls, "registrations", "()I"));
    env->DeleteLocalRef(cls);
    return n;
  }

  static std::vector<std::pair<std::string, bool>> pairs(const std::vector<NetworkInterface>& list) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& i : list) out.emplace_back(i.name, i.active);
    return out;
  }

  jobject system = nullptr;
  jobject watcher = nullptr;
};

TEST_F(WatcherJniTest, ANetworkUpAtTheStartIsReportedByOnAvailableAlone) {
  // Before API 26 nothing need follow onAvailable: the network's state is read there and then.
  deliver({"available", 1, "wlan0", true});
  // The status is built after the event, so the list comes from what the watcher already knew and
  // not from a queued change.
  AndroidNetworkStatus network(env, watcher, pending);
  ASSERT_TRUE(network.attached());
  EXPECT_EQ(pairs(network.interfaces()), (std::vector<std::pair<std::string, bool>>{{"wlan0", true}}));
  EXPECT_TRUE(network.anyActive());
}

TEST_F(WatcherJniTest, EachCallbackOfTheSystemReachesTheGameThreadAsTheWholeList) {
  using List = std::vector<std::pair<std::string, bool>>;
  struct Step {
    Event event;
    List expected;
  };
  // Fields that an event does not use are fillers: the renaming of network 2 carries false, but
  // deliver does not pass it on, so rmnet1 stays active. A loss removes just its own id, leaving
  // the other network in place.
  const std::vector<Step> steps = {
      {{"available", 1, "wlan0", false}, {{"wlan0", false}}},
      {{"validated", 1, "", true}, {{"wlan0", true}}},
      {{"available", 2, "rmnet0", true}, {{"wlan0", true}, {"rmnet0", true}}},
      {{"validated", 1, "", false}, {{"wlan0", false}, {"rmnet0", true}}},
      {{"renamed", 2, "rmnet1", false}, {{"wlan0", false}, {"rmnet1", true}}},
      {{"lost", 1, "", false}, {{"rmnet1", true}}},
      {{"lost", 2, "", false}, {}},
  };
  AndroidNetworkStatus network(env, watcher, pending);
  ASSERT_TRUE(network.attached());
  std::vector<std::thread::id> notified;
  network.subscribe(this, "check", [&] { notified.push_back(std::this_thread::get_id()); });
  for (const auto& step : steps) {
    SCOPED_TRACE(step.event.what + " " + std::to_string(step.event.id));
    wakes.clear();
    notified.clear();
    const auto before = pairs(network.interfaces());
    deliver(step.event);
    EXPECT_EQ(pairs(network.interfaces()), before) << "the list moved on the system's thread";
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_NE(wakes[0], gameThread);
    EXPECT_EQ(pending.runAll(), 1u);
    EXPECT_EQ(pairs(network.interfaces()), step.expected);
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0], gameThread);
  }
}

TEST_F(WatcherJniTest, ANetworkTheSystemNoLongerKnowsIsListedInactiveUntilLost) {
  deliver({"availableButGone", 3, "", false});
  AndroidNetworkStatus network(env, watcher, pending);
  // The name is left unchecked; what matters is that the network is listed, and as inactive.
  ASSERT_EQ(network.interfaces().size(), 1u);
  EXPECT_FALSE(network.interfaces()[0].active);
  EXPECT_FALSE(network.anyActive());
  deliver({"lost", 3, "", false});
  EXPECT_EQ(pending.runAll(), 1u);
  EXPECT_TRUE(network.interfaces().empty());
}

TEST_F(WatcherJniTest, ClosingTheWatcherUnregistersItsCallback) {
  // The callback is registered as soon as the watcher exists, before any status is built on it.
  EXPECT_EQ(registrations(), 1);
  callJava(env, system, "closeWatcher", "()V");
  EXPECT_EQ(registrations(), 0);
  // A status built on a closed watcher stays empty: the event that follows finds no registered
  // callback, so nothing is queued.
  AndroidNetworkStatus network(env, watcher, pending);
  deliver({"available", 1, "wlan0", true});
  EXPECT_EQ(pending.runAll(), 0u);
  EXPECT_TRUE(network.interfaces().empty());
}

// --- the advertising calls held until the SDK has started ---

class StartGateJniTest : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    if (HasFatalFailure()) return;
    probe = newInstance(env, "org/lockroom/game/StartGateProbe");
    ASSERT_NE(probe, nullptr);
  }
  void TearDown() override {
    if (probe) {
      // Closed while the reference is still held. A failure in the call returns only from
      // callJava, so the reference is released either way.
      callJava(env, probe, "close", "()V");
      env->DeleteLocalRef(probe);
    }
  }
  void call(const std::string& name) {
    jstring s = env->NewStringUTF(name.c_str());
    callJava(env, probe, "call", "(Ljava/lang/String;)V", {javaArg(s)});
    env->DeleteLocalRef(s);
  }
  std::vector<std::string> ranSoFar() { return takeFrom("ranSoFar"); }

  // Reads a list of texts from the probe through the method of the given name, which must take no
  // arguments and return a String array.
  std::vector<std::string> takeFrom(const char* method) {
    jclass cls = env->GetObjectClass(probe);
    auto array = static_cast<jobjectArray>(
        env->CallObjectMethod(probe, env->GetMethodID(cls, method, "()[Ljava/lang/String;")));
    env->DeleteLocalRef(cls);
    std::vector<std::string> lines;
    if (env->ExceptionCheck() || !array) {
      env->ExceptionDescribe();
      env->ExceptionClear();
      ADD_FAILURE() << method << " failed";
      return lines;
    }
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
      auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
      lines.push_back(textOf(env, s));
      env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(array);
    return lines;
  }

  jobject probe = nullptr;
};

TEST_F(StartGateJniTest, CallsWaitForTheStartThenRunInTheirOrderOnTheUiThread) {
  using Lines = std::vector<std::string>;
  for (const char* c : {"setUpBanner", "loadBanner", "setUpInterstitial", "loadInterstitial", "loadReward"}) call(c);
  EXPECT_EQ(ranSoFar(), Lines{}) << "a call ran before the SDK had started";
  // The gate is opened off the UI thread on purpose: the held calls must run on the UI thread
  // whichever thread reports the start.
  callJava(env, probe, "openFromAnotherThread", "()V");
  call("placeBanner");
  call("showReward");
  // The two calls made after the opening must come behind the five held ones; a gate that let late
  // calls through before the held ones had run would put placeBanner too early.
  EXPECT_EQ(ranSoFar(), (Lines{"setUpBanner", "loadBanner", "setUpInterstitial", "loadInterstitial", "loadReward",
                               "placeBanner", "showReward"}));
}

}  // namespace
}  // namespace lockroom
