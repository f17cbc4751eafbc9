/*
 * Lets native services call a Java object by method name and signature, and holds the JNI helpers
 * they share for arguments, strings, native registration and exceptions. A call fetches the
 * thread's environment, looks the method up in a cache or in the object's class, invokes it and
 * then clears any exception. The helpers that can leave an exception pending clear it through the
 * same function, so failures end in a report and a plain return value.
 */
#include "platform/android/java_peer.h"

#include "platform/runtime/report.h"

namespace lockroom {

namespace {
constexpr jint kJniVersion = JNI_VERSION_1_6;
}  // namespace

JavaPeer::JavaPeer(JNIEnv* env, jobject object) {
  if (env->GetJavaVM(&vm_) != JNI_OK) vm_ = nullptr;
  // The reference passed in is local and ends with the native call that received it; the global
  // one keeps the object alive for the peer's lifetime.
  if (object) object_ = env->NewGlobalRef(object);
}

JavaPeer::~JavaPeer() {
  if (!object_) return;
  if (JNIEnv* e = env()) e->DeleteGlobalRef(object_);
}

JNIEnv* JavaPeer::env() const {
  void* e = nullptr;
  if (!vm_ || vm_->GetEnv(&e, kJniVersion) != JNI_OK) {
    reportOnce("a Java call was made from a thread that the Java VM does not know");
    return nullptr;
  }
  return static_cast<JNIEnv*>(e);
}

jmethodID JavaPeer::method(JNIEnv* e, const char* name, const char* signature) {
  // The signature is part of the key, so overloads do not share an entry: attach with (J)V is kept
  // as "attach(J)V".
  const std::string key = std::string(name) + signature;
  if (auto it = methods_.find(key); it != methods_.end()) return it->second;
  jclass cls = e->GetObjectClass(object_);
  jmethodID id = e->GetMethodID(cls, name, signature);
  e->DeleteLocalRef(cls);
  if (!id) {
    clearJavaException(e, "looking up " + key);
    return nullptr;  // not remembered: reported once, looked up again next time
  }
  methods_.emplace(key, id);
  return id;
}

bool JavaPeer::call(const char* name, const char* signature, std::initializer_list<jvalue> args) {
  JNIEnv* e = env();
  if (!e || !object_) return false;
  jmethodID id = method(e, name, signature);
  if (!id) return false;
  // JNI does not check the arguments against the signature, so their number, order and types must
  // match it exactly.
  e->CallVoidMethodA(object_, id, args.begin());
  return !clearJavaException(e, name);
}

bool clearJavaException(JNIEnv* env, std::string_view during) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before anything else, because the lookups and the toString call below are not allowed
  // while an exception is pending.
  env->ExceptionClear();
  std::string what;
  if (thrown) {
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
      auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      // toString can throw as well. That second exception is cleared and the report goes out
      // without a text.
      if (env->ExceptionCheck())
        env->ExceptionClear();
      else
        what = textOf(env, s);
      if (s) env->DeleteLocalRef(s);
    } else {
      env->ExceptionClear();
    }
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
  }
  reportOnce("Java exception during " + std::string(during) + (what.empty() ? "" : ": " + what));
  return true;
}

jvalue javaArg(jint v) {
  // A jvalue is a union, so each overload sets just the member of its own type; the argument's C++
  // type decides which one the Java method reads.
  jvalue j{};
  j.i = v;
  return j;
}

jvalue javaArg(jlong v) {
  jvalue j{};
  j.j = v;
  return j;
}

jvalue javaArg(jfloat v) {
  jvalue j{};
  j.f = v;
  return j;
}

jvalue javaArg(jobject v) {
  jvalue j{};
  j.l = v;
  return j;
}

JavaString::JavaString(JNIEnv* env, const std::string& text) : env_(env), string_(env->NewStringUTF(text.c_str())) {
  if (!string_) clearJavaException(env, "making a Java string");
}

JavaString::~JavaString() {
  if (string_) env_->DeleteLocalRef(string_);
}

std::string textOf(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (!chars) {
    clearJavaException(env, "reading a Java string");
    return {};
  }
  std::string text(chars);
  // The characters belong to the VM until released, so they are copied into text first.
  env->ReleaseStringUTFChars(s, chars);
  return text;
}

bool registerNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count) {
  jclass cls = env->FindClass(className);
  if (!cls) {
    clearJavaException(env, std::string("finding ") + className);
    return false;
  }
  const bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
  // Registration fails with an exception pending when the class does not declare a method with the
  // given name and signature.
  if (!ok) clearJavaException(env, std::string("registering the native methods of ") + className);
  env->DeleteLocalRef(cls);
  return ok;
}

}  // namespace lockroom
