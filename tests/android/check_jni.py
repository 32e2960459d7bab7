#!/usr/bin/env python3
"""Checks the Android bridge's two halves against each other on the host:
the JNI C++ compiles against the JDK's jni.h, and every Java method the C++
names (by class, name and JNI signature) exists with exactly that signature:
methods of our NativeBridge in its Java source (compiled here with javac),
methods of JDK classes (boxing) in the JDK itself, and the C++'s exported
native functions match the Java side's `native` declarations.

usage: check_jni.py CXX JNI_INCLUDES SOURCE_ROOT JAVAC JAVAP WORK_DIR
"""
import os
import re
import subprocess
import sys

cxx, jni_includes, root, javac, javap, work = sys.argv[1:7]
cpp = os.path.join(root, "game/services/native/android/JniJavaBridge.cpp")
header = os.path.join(root, "game/services/native/android/JniJavaBridge.h")
java = os.path.join(root, "android/app/src/main/java/org/rearguard/game/NativeBridge.java")
failures = []


def run(cmd):
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        failures.append(f"{' '.join(cmd)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


# 1. The C++ type-checks against jni.h.
includes = [f"-I{d}" for d in jni_includes.split(";") if d]
run([cxx, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Werror", f"-I{root}", *includes, cpp])

# 2. Our Java class compiles; javap lists its members' descriptors.
os.makedirs(work, exist_ok=True)
run([javac, "-d", work, java])


def descriptors(cls, classpath=None):
    cmd = [javap, "-s", "-p"] + (["-cp", classpath] if classpath else []) + [cls]
    out = run(cmd)
    found = set()
    name = None
    for line in out.splitlines():
        m = re.search(r"\s([A-Za-z_$][\w$]*)\(.*\)", line)
        if m and "descriptor:" not in line:
            name = m.group(1)
            natives = " native " in f" {line.strip()} "
            continue
        d = re.match(r"\s*descriptor: (\S+)", line)
        if d and name:
            found.add((name, d.group(1), natives))
            name = None
    return found


header_text = open(header).read()
cpp_text = open(cpp).read()
bridge_class = re.search(r'kClass = "([\w/]+)"', header_text).group(1)
ours = descriptors(bridge_class.replace("/", "."), work)
if not ours:
    failures.append(f"javap found no methods in {bridge_class}")

methods = re.findall(r'JniMethod (k\w+)\{"(\w+)",\s*"([^"]+)"\}', header_text)
if not methods:
    failures.append("no JniMethod entries found in JniJavaBridge.h")
for const, name, sig in methods:
    if not any(n == name and s == sig for n, s, _ in ours):
        failures.append(f"{const}: {bridge_class}.{name}{sig} is not a method of the Java source")

# 3. Every native function the C++ exports is declared native in Java.
for cls, name, params in re.findall(r"Java_((?:[a-z]+_)+[A-Z]\w*?)_(\w+)\(JNIEnv\*,\s*jclass((?:,\s*\w+\s*\w*)*)\)",
                                    cpp_text):
    java_cls = cls.replace("_", "/")
    if java_cls != bridge_class:
        failures.append(f"exported Java_{cls}_{name} is not for {bridge_class}")
    if not any(n == name and native for n, _, native in ours):
        failures.append(f"exported {name} has no native declaration in the Java source")

# 4. JDK methods the C++ calls for boxing: {"java/lang/X", "(..)..", "getter", "()..."}.
for cls, value_of, getter, getter_sig in re.findall(
        r'\{"(java/lang/\w+)",\s*"([^"]+)",\s*"(\w+)",\s*"([^"]+)"\}', cpp_text):
    jdk = descriptors(cls.replace("/", "."))
    if not any(n == "valueOf" and s == value_of for n, s, _ in jdk):
        failures.append(f"{cls}.valueOf{value_of} does not exist")
    number = descriptors("java.lang.Number")
    if not any(n == getter and s == getter_sig for n, s, _ in jdk | number):
        failures.append(f"{cls}.{getter}{getter_sig} does not exist")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"JNI bridge: {len(methods)} bridge methods and the boxing calls match the Java side")
