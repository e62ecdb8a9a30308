// How the interop programs print a value they read or wrote, exactly as the C++ side
// renders its value model: the public fields in declaration order as Class{member=value,...},
// lists as [..], texts quoted, floats as their IEEE bits (f%08x), null as null.
// `Dump` is the programs' "dump" command.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Description {
    public static string Of(object o) {
        if (o == null) return "null";
        if (o is bool) return (bool)o ? "true" : "false";
        if (o is int) return ((int)o).ToString(System.Globalization.CultureInfo.InvariantCulture);
        if (o is float) {
            int bits = BitConverter.ToInt32(BitConverter.GetBytes((float)o), 0);
            return "f" + bits.ToString("x8");
        }
        if (o is string) {
            var sb = new StringBuilder("\"");
            foreach (char c in (string)o) {
                if (c == '"' || c == '\\') sb.Append('\\');
                sb.Append(c);
            }
            return sb.Append('"').ToString();
        }
        if (o is IList) {
            var parts = new List<string>();
            foreach (object item in (IList)o) parts.Add(Of(item));
            return "[" + string.Join(",", parts) + "]";
        }
        var fields = new List<string>();
        foreach (FieldInfo f in o.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
            fields.Add(f.Name + "=" + Of(f.GetValue(o)));
        return o.GetType().Name + "{" + string.Join(",", fields) + "}";
    }

    // Reads each of files[from..] with BinaryFormatter and prints "FILE<TAB>description", or
    // "FILE<TAB>ERROR <exception>: <message>" for one that cannot be read; 1 when any could
    // not, else 0.
    public static int Dump(string[] files, int from) {
        int status = 0;
        for (int i = from; i < files.Length; i++) {
            try {
                using (var stream = File.OpenRead(files[i]))
                    Console.WriteLine(files[i] + "\t" + Of(new BinaryFormatter().Deserialize(stream)));
            } catch (Exception e) {
                Console.WriteLine(files[i] + "\tERROR " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
                status = 1;
            }
        }
        return status;
    }
}
