package org.rearguard.game;

import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.Executable;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/**
 * The Java end of the game's native bridge (JniJavaBridge in C++). The game
 * names classes, constructors, methods and fields as strings and passes boxed
 * arguments; this class finds the member by name with reflection and picks the
 * overload the arguments fit. It uses no Android class directly (the activity
 * is reached by reflection too), so it also compiles on a plain JDK, where the
 * build checks it against the C++ side.
 */
public final class NativeBridge {
    private NativeBridge() {}

    public static Object newObject(String className, Object[] args) throws Exception {
        Class<?> cls = Class.forName(className);
        for (Constructor<?> c : cls.getConstructors()) {
            Object[] converted = fit(c, args);
            if (converted != null) return c.newInstance(converted);
        }
        throw new NoSuchMethodException(className + ".<init> for " + args.length + " arguments");
    }

    public static Class<?> findClass(String className) throws ClassNotFoundException {
        return Class.forName(className);
    }

    public static Object call(Object target, String method, Object[] args) throws Exception {
        return invoke(target.getClass(), target, method, args);
    }

    public static Object callStatic(Class<?> cls, String method, Object[] args) throws Exception {
        return invoke(cls, null, method, args);
    }

    public static Object getField(Object target, String field) throws Exception {
        return target.getClass().getField(field).get(target);
    }

    public static Object getStatic(Class<?> cls, String field) throws Exception {
        Field f = cls.getField(field);
        if (!Modifier.isStatic(f.getModifiers())) throw new NoSuchFieldException(field + " is not static");
        return f.get(null);
    }

    /** Runs the game's queued callback `id` on the activity's UI thread. */
    public static void runOnUiThread(Object activity, final long id) throws Exception {
        Runnable run = new Runnable() {
            @Override
            public void run() {
                nativeRunCallback(id);
            }
        };
        activity.getClass().getMethod("runOnUiThread", Runnable.class).invoke(activity, run);
    }

    public static String operatingSystem() {
        String release = System.getProperty("os.version", "");
        try {
            Class<?> version = Class.forName("android.os.Build$VERSION");
            return "Android OS " + version.getField("RELEASE").get(null) + " / API-"
                    + version.getField("SDK_INT").get(null);
        } catch (ReflectiveOperationException e) {
            return System.getProperty("os.name", "") + " " + release;
        }
    }

    private static native void nativeRunCallback(long id);

    private static Object invoke(Class<?> cls, Object target, String name, Object[] args) throws Exception {
        for (Method m : cls.getMethods()) {
            if (!m.getName().equals(name)) continue;
            if ((target == null) != Modifier.isStatic(m.getModifiers())) continue;
            Object[] converted = fit(m, args);
            if (converted != null) return m.invoke(target, converted);
        }
        throw new NoSuchMethodException(cls.getName() + "." + name + " for " + args.length + " arguments");
    }

    /** The arguments converted for `member`'s parameters, or null when they do not fit. */
    private static Object[] fit(Executable member, Object[] args) {
        Class<?>[] types = member.getParameterTypes();
        if (types.length != args.length) return null;
        Object[] out = new Object[args.length];
        for (int i = 0; i < args.length; i++) {
            Object v = convert(types[i], args[i]);
            if (v == NO_FIT) return null;
            out[i] = v;
        }
        return out;
    }

    private static final Object NO_FIT = new Object();

    // The game passes int, long, double, boolean, String, arrays of int and
    // long, and objects; Java parameters may widen or narrow between the
    // number types (an int where a long or float is expected).
    private static Object convert(Class<?> type, Object v) {
        if (v == null) return type.isPrimitive() ? NO_FIT : null;
        if (type.isPrimitive()) {
            if (type == boolean.class) return v instanceof Boolean ? v : NO_FIT;
            if (!(v instanceof Number)) return NO_FIT;
            Number n = (Number) v;
            if (type == int.class) return v instanceof Long ? NO_FIT : (Object) n.intValue();
            if (type == long.class) return n.longValue();
            if (type == float.class) return n.floatValue();
            if (type == double.class) return n.doubleValue();
            if (type == short.class) return v instanceof Integer ? (Object) n.shortValue() : NO_FIT;
            if (type == byte.class) return v instanceof Integer ? (Object) n.byteValue() : NO_FIT;
            return NO_FIT;
        }
        if (type.isArray() && v.getClass().isArray() && type.getComponentType().isPrimitive()) {
            if (type.isInstance(v)) return v;
            int length = Array.getLength(v);
            Object out = Array.newInstance(type.getComponentType(), length);
            for (int i = 0; i < length; i++) {
                Object e = convert(type.getComponentType(), Array.get(v, i));
                if (e == NO_FIT) return NO_FIT;
                Array.set(out, i, e);
            }
            return out;
        }
        return type.isInstance(v) ? v : NO_FIT;
    }
}
