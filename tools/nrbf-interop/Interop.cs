// Interoperability driver for the binary save format.
//   write DIR       writes sample save files with BinaryFormatter, each with a DIR/<file>.txt
//                   holding its canonical description
//   dump FILE...    deserializes each file with BinaryFormatter and prints
//                   "FILE<TAB>description"; exits 1 when one cannot be read
// Descriptions are those of Description.cs.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class Interop {
    static void Write(string dir, string name, object root) {
        string path = Path.Combine(dir, name);
        using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, root);
        File.WriteAllText(path + ".txt", Description.Of(root));
    }

    static weapon Weapon(string id, bool buy, bool use, float damage, float skill) {
        return new weapon { id = id, checkBuy = buy, checkUse = use, damage = damage, damageSkill = skill };
    }

    static void WriteSamples(string dir) {
        Directory.CreateDirectory(dir);
        Write(dir, "Setting.dat", new SettingData { sounds = true, Vibration = false, leftC = true });

        var star = new StarData();
        foreach (int s in new[] { 3, 2, 0, 1, 3 }) star.Star.Add(s);
        Write(dir, "Star.dat", star);

        var weapons = new WeaponData();
        weapons.W.Add(Weapon("01", true, true, 12.5f, 40f));
        weapons.W.Add(Weapon("02", true, false, 0.1f, -3.75f));
        weapons.W.Add(Weapon("axe \"big\" \u00e9\u4e2d", false, false, float.MaxValue, float.Epsilon));
        Write(dir, "Weapon.dat", weapons);

        var skins = new SkinData();
        for (int i = 0; i < 6; i++)
            skins.W.Add(new skin { id = i, HP = 100 + 25 * i, checkBuy = i < 3, checkUse = i == 2 });
        Write(dir, "Skin.dat", skins);

        var quests = new QuestData();
        quests.Q.Add(new quest { id = "win", number = 5, nowDay = 17, CheckClaim = true, CheckReceived = true });
        quests.Q.Add(new quest { id = "spin", number = 2, nowDay = 17, CheckClaim = true, CheckReceived = false });
        quests.Q.Add(new quest { id = "power", number = 0, nowDay = int.MinValue, CheckClaim = false, CheckReceived = false });
        Write(dir, "Quest.dat", quests);

        var powers = new PowerData();
        powers.P.Add(new power { id = "03", number = 7 });
        Write(dir, "Power.dat", powers);

        // What a real serializer also writes: an empty list, one text shared by several
        // members (one instance, written once and then referenced), a null text, null list
        // elements, and null runs both shorter and longer than 256.
        Write(dir, "WeaponEmpty.dat", new WeaponData());
        var shared = new QuestData();
        string same = "daily";
        shared.Q.Add(new quest { id = same, number = 1 });
        shared.Q.Add(new quest { id = same, number = 2 });
        shared.Q.Add(new quest { id = null, number = 3 });
        Write(dir, "QuestShared.dat", shared);
        var many = new PowerData();
        for (int i = 0; i < 600; i++)
            many.P.Add(i % 7 == 3 ? null : new power { id = "p" + i, number = i });
        Write(dir, "PowerMany.dat", many);
        var stars = new StarData();
        for (int i = 0; i < 300; i++) stars.Star.Add(i % 4);
        Write(dir, "StarMany.dat", stars);

        // A list's backing array grows by doubling from four; its length is in the file.
        foreach (int n in ListLengths) {
            var ints = new StarData();
            var objects = new PowerData();
            for (int i = 0; i < n; i++) {
                ints.Star.Add(i);
                objects.P.Add(new power { id = "p" + i, number = i });
            }
            Write(dir, "StarLength" + n + ".dat", ints);
            Write(dir, "PowerLength" + n + ".dat", objects);
        }
    }

    // Every length up to 20 and the powers of two around the larger ones.
    static readonly int[] ListLengths = {
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
        31, 32, 33, 63, 64, 65, 128, 129, 1024, 1025 };

    public static int Main(string[] args) {
        if (args.Length >= 2 && args[0] == "write") {
            WriteSamples(args[1]);
            return 0;
        }
        if (args.Length >= 2 && args[0] == "dump") {
            return Description.Dump(args, 1);
        }
        Console.Error.WriteLine("usage: Assembly-CSharp.exe write DIR | dump FILE...");
        return 2;
    }
}
