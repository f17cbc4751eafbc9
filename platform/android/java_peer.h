#pragma once

// A Java object that a native service drives through JNI: a global reference that lives as long
// as the service, and void calls by method name and signature. Calls are made on the game
// thread, which the system has attached to the VM (SDL's main thread on a phone). A Java
// exception thrown by a call is reported once and cleared, so that it never reaches the next
// JNI call; the call is then counted as failed.

#include <jni.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace lockroom {

class JavaPeer {
 public:
  JavaPeer(JNIEnv* env, jobject object);
  ~JavaPeer();
  JavaPeer(const JavaPeer&) = delete;
  JavaPeer& operator=(const JavaPeer&) = delete;

  // The calling thread's environment; null (reported) if the thread is not attached to the VM.
  JNIEnv* env() const;
  jobject object() const { return object_; }

  // Calls `void name(signature)` with the arguments; false when the method is missing, the
  // thread has no environment, or the method threw.
  bool call(const char* name, const char* signature, std::initializer_list<jvalue> args = {});

 private:
  jmethodID method(JNIEnv* env, const char* name, const char* signature);

  JavaVM* vm_ = nullptr;
  jobject object_ = nullptr;
  std::map<std::string, jmethodID, std::less<>> methods_;
};

// Reports and clears a pending Java exception; true if there was one.
bool clearJavaException(JNIEnv* env, std::string_view during);

// Arguments for JavaPeer::call.
jvalue javaArg(jint v);
jvalue javaArg(jlong v);
jvalue javaArg(jfloat v);
jvalue javaArg(jobject v);

// A Java string made from UTF-8 text, deleted at the end of the scope.
class JavaString {
 public:
  JavaString(JNIEnv* env, const std::string& text);
  ~JavaString();
  JavaString(const JavaString&) = delete;
  JavaString& operator=(const JavaString&) = delete;
  jstring get() const { return string_; }

 private:
  JNIEnv* env_;
  jstring string_;
};

// The text of a Java string; empty for null.
std::string textOf(JNIEnv* env, jstring s);

// Registers the native methods of a class found by its JNI name ("org/example/Name").
bool registerNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count);

}  // namespace lockroom
